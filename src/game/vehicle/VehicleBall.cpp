#include "game/vehicle/VehicleBall.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void VehicleBall::Describe(engine::FieldVisitor& v) {
    v.Field("Body", Body);
}

void VehicleBall::Awake() {
    m_ball = GetComponent<engine::Rigidbody>();
}

// The physics world's own handlers are in place first, so these run after the step and after the
// bodies took their drawn poses.
void VehicleBall::OnEnable() {
    GetWorld().Service<engine::PhysicsWorld>();
    GetWorld().AddFrameHandler(engine::FramePhase::PhysicsStep, {this, &VehicleBall::FollowBall});
    GetWorld().AddFrameHandler(engine::FramePhase::Interpolation, {this, &VehicleBall::DrawBodyOnBall});
}

void VehicleBall::OnDisable() {
    GetWorld().RemoveFrameHandler(engine::FramePhase::PhysicsStep, {this, &VehicleBall::FollowBall});
    GetWorld().RemoveFrameHandler(engine::FramePhase::Interpolation, {this, &VehicleBall::DrawBodyOnBall});
}

void VehicleBall::FollowBall() {
    engine::Rigidbody* body = Body.Get();
    engine::Rigidbody* ball = m_ball.Get();
    if (!body || !ball) {
        return;
    }
    if (body->IsKinematic() && !ball->IsKinematic()) {
        ball->SetPosition(body->Position());
        ball->SetVelocity(engine::Vector3(0.0f));
        ball->SetAngularVelocity(engine::Vector3(0.0f));
        return;
    }
    body->SetPosition(ball->Position());
    body->SetVelocity(ball->Velocity());
}

// Carried along at every step, the body is drawn where the ball is drawn, turning as it is drawn.
void VehicleBall::DrawBodyOnBall() {
    engine::Rigidbody* body = Body.Get();
    engine::Rigidbody* ball = m_ball.Get();
    if (!body || !ball || body->IsKinematic()) {
        return;
    }
    body->SetDrawnPosition(ball->GetTransform().Position());
}

template <class Hook> void VehicleBall::HandOn(Hook&& hook) {
    engine::Rigidbody* body = Body.Get();
    if (!body) {
        return;
    }
    // By index: a hook may add a component to the body's object.
    const auto& components = body->GetGameObject().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->IsActiveAndEnabled()) {
            hook(*components[i]);
        }
    }
}

void VehicleBall::OnCollisionEnter(const engine::Collision& collision) {
    HandOn([&collision](engine::Component& c) { c.OnCollisionEnter(collision); });
}

void VehicleBall::OnCollisionExit(const engine::Collision& collision) {
    HandOn([&collision](engine::Component& c) { c.OnCollisionExit(collision); });
}

void VehicleBall::OnTriggerEnter(engine::Collider& other) {
    HandOn([&other](engine::Component& c) { c.OnTriggerEnter(other); });
}

void VehicleBall::OnTriggerExit(engine::Collider& other) {
    HandOn([&other](engine::Component& c) { c.OnTriggerExit(other); });
}

} // namespace game
