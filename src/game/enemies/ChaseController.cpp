/*
 * Start gives the driver its first target; after that, health updates clear or restore it for as
 * long as the component is enabled.
 */
#include "game/enemies/ChaseController.h"

#include "game/core/Events.h"

#include "engine/core/Transform.h"

namespace game {

void ChaseController::OnEnable() {
    Events::OnUpdateHealth.Subscribe({this, &ChaseController::OnUpdateHealth});
}

void ChaseController::OnDisable() {
    // Must name the same object and method as the Subscribe call to match it.
    Events::OnUpdateHealth.Unsubscribe({this, &ChaseController::OnUpdateHealth});
}

void ChaseController::Start() {
    BaseChaseController::Start();
    if (ArcadeAiVehicleController* driver = VehicleController()) {
        driver->target = Events::GetPlayerTransform();
    }
}

// With no player answering, the current target stays.
void ChaseController::OnUpdateHealth(float health) {
    ArcadeAiVehicleController* driver = VehicleController();
    if (!driver) {
        return;
    }
    // Testing the current target as well makes repeated updates at the same health change nothing.
    if (health <= 0.0f && driver->target) {
        driver->target = nullptr;
    } else if (health > 0.0f && !driver->target) {
        if (engine::Transform* player = Events::GetPlayerTransform()) {
            driver->target = player;
        }
    }
}

} // namespace game
