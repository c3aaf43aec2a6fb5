/*
 * Each frame that has a player, the helicopter first fires if in range and then moves towards a
 * point offset from the player. Movement works out steering and thrust first, because the turn and
 * the final tilt are built from them. Position and rotation are then written straight to the
 * transform, with the height held at m_altitude.
 */
#include "game/enemies/HeliVehicleController.h"

#include "game/core/Events.h"
#include "game/enemies/BaseWeaponController.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kOnTarget = 1e-5f; // units: closer than this the bearing is taken as straight ahead

} // namespace

void HeliVehicleController::Describe(engine::FieldVisitor& v) {
    v.Field("m_maxSpeed", m_maxSpeed);
    v.Field("m_maxAngularSpeeed", m_maxAngularSpeeed);
    // HandleMovement overwrites m_thrust and m_yaw on every frame with a player, so values set in
    // a template do not last.
    v.Field("m_thrust", m_thrust);
    v.Field("m_yaw", m_yaw);
    v.Field("m_rigidbody", m_rigidbody);
    v.Field("m_altitude", m_altitude);
    v.Field("m_chaseOffset", m_chaseOffset);
    v.Field("m_rotationOffset", m_rotationOffset);
    v.Field("CurrentState", CurrentState);
    v.Field("AttackConfig", AttackConfig);
    v.Field("GattlingGun", GattlingGun);
}

// Without a player there is nothing to fire at or fly to.
void HeliVehicleController::Update() {
    const engine::Transform* player = GetPlayerTarget();
    if (!player) {
        return;
    }
    Fire(*player);
    HandleMovement();
}

engine::Transform* HeliVehicleController::GetPlayerTarget() {
    return Events::GetPlayerTransform();
}

void HeliVehicleController::Fire(const engine::Transform& player) {
    const engine::Vector3 target = player.Position();
    // The limit is inclusive and measured in three dimensions, so height counts. Fire is called
    // every frame in range; the gun's own countdown spaces the shots.
    if (GattlingGun && AttackConfig.AttackDistance >= engine::Distance(GetTransform().Position(), target)) {
        GattlingGun->Fire(target);
    }
}

engine::Vector3 HeliVehicleController::GetCorrectedTargetPosition() const {
    const engine::Transform* player = GetPlayerTarget();
    if (!player) {
        // Its own position as the target gives GetSteer a zero length, and so no turn.
        return GetTransform().Position();
    }
    // With w at 0 the matrix turns the offset with the player but leaves out the player's
    // position, which is added once below.
    const engine::Vector3 offset =
        engine::Vector3(player->LocalToWorld() * engine::Vector4(m_chaseOffset, 0.0f));
    return player->Position() + offset;
}

float HeliVehicleController::GetSteer() const {
    const engine::Vector3 local = GetTransform().InverseTransformPoint(GetCorrectedTargetPosition());
    const float length = engine::Magnitude(local);
    // The result stays within -1 to 1: a target at local (3, 0, 4) gives 3 / 5 = 0.6, and one to
    // the left gives a negative value.
    return length > kOnTarget ? local.x / length : 0.0f;
}

void HeliVehicleController::HandleMovement() {
    const engine::Transform* player = GetPlayerTarget();
    if (!player) {
        return;
    }
    engine::Transform& self = GetTransform();
    m_yaw = GetSteer();
    const engine::Vector3 target = GetCorrectedTargetPosition();
    // Full thrust from 1 unit away; at 0.4 units it is 0.4, which eases the forward tilt near the
    // player.
    m_thrust = std::min(engine::Distance(self.Position(), player->Position()), 1.0f);
    self.Rotate({0.0f, m_maxAngularSpeeed * m_yaw, 0.0f});

    // A step never overshoots the target: at a top speed of 30 and a frame of 0.02 s it covers at
    // most 0.6 units.
    const engine::Vector3 next =
        engine::MoveTowards(self.Position(), target, engine::Time::DeltaTime() * m_maxSpeed);
    if (m_rigidbody) {
        m_rigidbody->MovePosition(next);
        engine::Vector3 local = self.InverseTransformDirection(m_rigidbody->Velocity());
        // Only the forward part is limited: -3 becomes 0, while sideways and vertical speed pass
        // through unchanged.
        local.z = std::clamp(local.z, 0.0f, m_maxSpeed);
        m_rigidbody->SetVelocity(self.TransformDirection(local));
    }
    self.SetPosition({next.x, m_altitude, next.z});
    // Read after Rotate so that it includes this frame's turn. Pitch and roll are set afresh from
    // thrust and steering, so they do not build up.
    const float yaw = self.EulerAngles().y;
    self.SetRotation(
        engine::Euler(m_rotationOffset.x * m_thrust, yaw + m_rotationOffset.y, m_rotationOffset.z * m_yaw));
}

} // namespace game
