#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

class ArcadeVehicleController;

// Switches the car between standing (idle or wrecked: controller off, ball kinematic) and driving as
// the run starts, is lost, is continued and is won, and tells the camera what to follow.
class VehicleStatesController : public engine::Component {
    ENGINE_COMPONENT(VehicleStatesController)

public:
    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    VehicleState State() const { return m_states; }

private:
    void OnGameStart() { SetState(VehicleState::Running); }
    void OnGameLose() { SetState(VehicleState::Totalled); }
    void OnGameContinueRewarded() { SetState(VehicleState::Running); }
    // A won run is over: the car stands where it won.
    void OnGameWon() { SetState(VehicleState::Idle); }
    void SetState(VehicleState state);
    void Subscribe(bool add);

    VehicleState m_states = VehicleState::Idle;
    engine::Ref<engine::Transform> m_cameraTarget; // the point of the car the camera follows
    engine::Ref<ArcadeVehicleController> m_vehicleController;
};

} // namespace game
