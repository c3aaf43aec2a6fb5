/*
 * Button events only store which sides are held; Update turns those flags into steering and the
 * ability state once per frame. The controller must sit on the same object, since Awake looks it
 * up there, and without it Update neither steers nor announces the ability.
 */
#include "game/vehicle/VehicleInputController.h"

#include "game/core/Events.h"
#include "game/vehicle/ArcadeVehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void VehicleInputController::Awake() {
    m_vehicleController = GetComponent<ArcadeVehicleController>();
    if (!m_vehicleController) {
        engine::Log::Error("{}: needs an ArcadeVehicleController on the same object", DebugName());
    }
}

void VehicleInputController::OnEnable() {
    Subscribe(true);
}

void VehicleInputController::OnDisable() {
    Subscribe(false);
}

void VehicleInputController::Subscribe(bool add) {
    Events::OnLeftButtonDown.SetSubscribed({this, &VehicleInputController::OnLeftButtonDown}, add);
    Events::OnRightButtonDown.SetSubscribed({this, &VehicleInputController::OnRightButtonDown}, add);
}

// The ability button is announced on each change only, never repeatedly while both are held.
void VehicleInputController::Update() {
    ArcadeVehicleController* controller = m_vehicleController.Get();
    if (!controller) {
        return;
    }
    bool ability = false;
    // Both held always lands in this branch, so it alone can set ability.
    if (m_right) {
        controller->horizontalInput = 1.0f;
        ability = m_left;
    } else if (m_left) {
        controller->horizontalInput = -1.0f;
    } else {
        controller->horizontalInput = 0.0f;
    }
    // Pressing left while right is held announces true once; releasing either then announces false
    // once.
    if (ability != m_ability) {
        m_ability = ability;
        Events::AbilityButtonDown(ability);
    }
}

} // namespace game
