#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Gives a driving controller of type T (on the same object) something to drive towards.
template <class T> class BaseChaseController : public engine::Component {
public:
    T* VehicleController() const { return m_vehicleController; }

    // The driving controller is looked up on the first frame.
    void Start() override { m_vehicleController = GetComponent<T>(); }

protected:
    T* m_vehicleController = nullptr;
};

} // namespace game
