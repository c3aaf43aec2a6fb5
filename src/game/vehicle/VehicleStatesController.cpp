/*
 * Turns run events into the car's driving or standing state. While the component is enabled, a
 * start or a rewarded continue leads to Running, a loss to Totalled and a win to Idle, each
 * through SetState, which switches the controller and the ball together. Awake has to find the
 * controller first, because without one SetState only records the state.
 */
#include "game/vehicle/VehicleStatesController.h"

#include "game/core/Events.h"
#include "game/vehicle/ArcadeVehicleController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void VehicleStatesController::Describe(engine::FieldVisitor& v) {
    v.Field("m_cameraTarget", m_cameraTarget);
}

// A vehicle placed during a run drives at once but its ball stands until the next start or continue.
void VehicleStatesController::Awake() {
    auto* controller = GetComponent<ArcadeVehicleController>();
    if (!controller || !controller->rb) {
        engine::Log::Error("{}: needs an ArcadeVehicleController with its ball on the same object",
                           DebugName());
    } else {
        m_vehicleController = controller;
        m_vehicleController->SetEnabled(Events::GetGameState() == GameState::Start);
        m_vehicleController->rb->SetIsKinematic(true);
    }
    // Sits outside the check above, so the camera is given its target even when the controller is
    // missing.
    Events::DoFireChangeTarget(m_cameraTarget.Get());
}

void VehicleStatesController::OnEnable() {
    Subscribe(true);
}

void VehicleStatesController::OnDisable() {
    Subscribe(false);
}

void VehicleStatesController::Subscribe(bool add) {
    auto flow = [add](HandlerList<void()>& list, const Delegate<void()>& handler) {
        // Removal must be given the same pair of object and method as adding was. Passing both
        // directions through one list of pairs keeps them matched, so OnDisable takes off just
        // what OnEnable put on.
        list = add ? list + handler : list - handler;
    };
    flow(Events::OnGameStart, {this, &VehicleStatesController::OnGameStart});
    flow(Events::OnGameLose, {this, &VehicleStatesController::OnGameLose});
    flow(Events::OnGameContinueRewarded, {this, &VehicleStatesController::OnGameContinueRewarded});
    flow(Events::OnGameWon, {this, &VehicleStatesController::OnGameWon});
}

// A kinematic ball is not moved by physics, so a standing car stays where it is.
void VehicleStatesController::SetState(VehicleState state) {
    m_states = state;
    ArcadeVehicleController* controller = m_vehicleController.Get();
    if (controller && controller->rb) {
        const bool driving = state == VehicleState::Running;
        controller->SetEnabled(driving);
        controller->rb->SetIsKinematic(!driving);
    }
}

} // namespace game
