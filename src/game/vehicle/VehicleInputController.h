#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

class ArcadeVehicleController;

// Turns the HUD's two steering controls into the car's steering, and holding both at once into the
// ability button. Steering is digital: full left, full right or straight; right wins when both are held.
class VehicleInputController : public engine::Component {
    ENGINE_COMPONENT(VehicleInputController)

public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnLeftButtonDown(bool isDown) { m_left = isDown; }
    void OnRightButtonDown(bool isDown) { m_right = isDown; }

private:
    void Subscribe(bool add);

    engine::Ref<ArcadeVehicleController> m_vehicleController;
    bool m_left = false;
    bool m_right = false;
    bool m_ability = false; // the last ability-button state announced
};

} // namespace game
