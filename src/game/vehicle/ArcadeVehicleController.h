#pragma once

#include "game/vehicle/ArcadeVehicleBase.h"

namespace game {

// The player's car: steered by the vehicle input controller, always at full throttle, braking on the
// "Jump" axis, and pulled down harder than gravity alone while airborne so that jumps land quickly.
class ArcadeVehicleController : public ArcadeVehicleBase {
    ENGINE_COMPONENT(ArcadeVehicleController)

public:
    float gravity = 7.0f;         // units per second squared of extra pull while airborne
    float horizontalInput = 0.0f; // steering: -1 left, 1 right, 0 straight
    float verticalInput = 0.0f;   // throttle; forced to 1 every frame

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

    float SteeringInput() const override { return horizontalInput; }
    float ThrottleInput() const override { return verticalInput; }
    float BrakeInput() const override;

protected:
    void AirborneStep(float dt) override;
    float BodyRoll() const override { return BodyTilt * horizontalInput; }
};

} // namespace game
