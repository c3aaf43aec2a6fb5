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

// The physics world's own step handler is in place first, so this one runs after the step.
void VehicleBall::OnEnable() {
    GetWorld().Service<engine::PhysicsWorld>();
    GetWorld().AddFrameHandler(engine::FramePhase::PhysicsStep, {this, &VehicleBall::FollowBall});
}

void VehicleBall::OnDisable() {
    GetWorld().RemoveFrameHandler(engine::FramePhase::PhysicsStep, {this, &VehicleBall::FollowBall});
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
