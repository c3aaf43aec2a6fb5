/*
 * Turns the target's position into steering, throttle and brake values each frame; the base class
 * reads them through the input getters on its physics ticks. Visuals runs before the new decision,
 * so the wheels and body lean show the previous frame's steering. The decision in turn depends on
 * carVelocity, which FixedUpdate refreshes.
 */
#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kFullTurn = 90.0f; // degrees off the nose at which the turn curve's time is 1

} // namespace

void ArcadeAiVehicleController::Describe(engine::FieldVisitor& v) {
    ArcadeVehicleBase::Describe(v);
    v.Field("target", target);
    v.Field("TurnAI", TurnAI);
    v.Field("SpeedAI", SpeedAI);
    v.Field("brakeAI", brakeAI);
    v.Field("brakeAngle", brakeAngle);
}

void ArcadeAiVehicleController::Update() {
    if (!Ready()) {
        return;
    }
    Visuals();
    AudioManager();
    SteeringDecision();
}

// A fast pursuer brakes only while its target is behind it, more than brakeAngle off the nose; at the
// target it stops steering but keeps pushing straight on.
void ArcadeAiVehicleController::SteeringDecision() {
    if (!target) {
        SpeedAI = 0.0f;
        brakeAI = 1.0f;
        return;
    }
    const engine::Transform& self = GetTransform();
    const engine::Vector3 p = self.Position();
    const engine::Vector3 q = target->Position();
    const engine::Vector3 forward = self.Forward();
    const engine::Vector3 flat = engine::Normalized({q.x - p.x, 0.0f, q.z - p.z});
    desiredTurning = engine::Angle(engine::Normalized(forward), engine::ProjectOnPlane(flat, self.Up()));

    const engine::Vector3 toTarget = q - p;
    const engine::Vector3 direction = engine::Normalized(toTarget);
    const float distance = engine::Magnitude(toTarget);
    const bool behindAndFast = engine::Angle(direction, forward) > brakeAngle && carVelocity.z > kBrakeSpeed;
    brakeAI = behindAndFast ? 1.0f : 0.0f;
    if (distance > kStopDistance) {
        SpeedAI = 1.0f;
        // A target anywhere ahead cancels the brake: with brakeAngle 30, one at 60 degrees sets it
        // above and clears it here, while one at 120 degrees keeps it.
        if (glm::dot(direction, forward) > 0.0f) {
            brakeAI = 0.0f;
        }
        // desiredTurning has no sign, so 45 degrees reads the curve at 0.5 and the signed angle
        // below picks the side.
        const float strength = turnCurve.Evaluate(desiredTurning / kFullTurn);
        TurnAI = engine::SignedAngle(forward, direction, kUp) > 0.0f ? strength : -strength;
    } else {
        TurnAI = 0.0f;
        brakeAI = carVelocity.z > kRollingSpeed ? -1.0f : 0.0f;
    }
}

float ArcadeAiVehicleController::BodyRoll() const {
    // At 20 degrees off and TurnAI 0.5 the product is 10, which a BodyTilt of 5 limits to 5.
    return engine::Clamp(desiredTurning * TurnAI, -BodyTilt, BodyTilt);
}

} // namespace game
