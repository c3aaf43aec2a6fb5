#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The rolling ball under a vehicle. After every physics step it carries the car body along (same place,
// same velocity; the body keeps turning freely about the ball's centre), or, while the body is frozen
// kinematic, holds the ball where the body stands. The ball is the vehicle's contact with the world, so
// its contacts are handed on to the components of the body's object. Between steps the body is drawn
// on the ball's drawn pose.
class VehicleBall : public engine::Component {
    ENGINE_COMPONENT(VehicleBall)

public:
    engine::Ref<engine::Rigidbody> Body; // the car body the ball carries

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // After each physics step.
    void FollowBall();
    void DrawBodyOnBall();
    template <class Hook> void HandOn(Hook&& hook);

    engine::Ref<engine::Rigidbody> m_ball;
};

} // namespace game
