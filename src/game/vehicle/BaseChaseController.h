#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Gives a driving controller of type T (on the same object) something to drive towards.
template <class T> class BaseChaseController : public engine::Component {
public:
    // Null once the controller is destroyed.
    T* VehicleController() const { return m_vehicleController.Get(); }

    // The driving controller is looked up on the first frame.
    void Start() override { m_vehicleController = GetComponent<T>(); }

protected:
    engine::Ref<T> m_vehicleController;
};

} // namespace game
