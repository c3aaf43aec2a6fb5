#pragma once

#include "game/vehicle/ArcadeVehicleBase.h"

namespace game {

// A pursuer's car: the same driving model as the player's, fed by its own steering decision towards
// `target` each frame, with no extra airborne pull.
class ArcadeAiVehicleController : public ArcadeVehicleBase {
    ENGINE_COMPONENT(ArcadeAiVehicleController)

public:
    static constexpr float kStopDistance = 5.0f; // units: this close, the pursuer stops steering
    static constexpr float kBrakeSpeed = 15.0f;  // units per second of forward speed above which it may brake

    engine::Ref<engine::Transform>
        target; // what the pursuer drives towards; none while the player is wrecked
    float TurnAI = 1.0f;
    float SpeedAI = 1.0f;
    float brakeAI = 0.0f;        // braking above 0.1
    float brakeAngle = 30.0f;    // degrees off the nose beyond which a fast pursuer brakes
    float desiredTurning = 0.0f; // degrees between the nose and the target

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

    float SteeringInput() const override { return TurnAI; }
    float ThrottleInput() const override { return SpeedAI; }
    float BrakeInput() const override { return brakeAI; }

    // Sets the inputs for the next physics tick from where the target is.
    void SteeringDecision();

protected:
    float BodyRoll() const override;
};

} // namespace game
