/*
 * Flies a missile at the player and ends it in an explosion. SetTarget launches it, points it at
 * the player and starts two real-time timers, one that makes the collider solid and one that
 * reports a miss and explodes. Update steers it and tests the hit distance each frame. Every
 * ending goes through Explode, which waits for the effect to load before SpawnParticleSystem
 * destroys the object.
 */
#include "game/enemies/MissileProjectileController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>

#include <utility>

namespace game {

void MissileProjectileController::Describe(engine::FieldVisitor& v) {
    BaseProjectileController::Describe(v);
    v.Field("m_missileSpeed", m_missileSpeed);
}

void MissileProjectileController::SetTarget(engine::Vector3 direction, HitCallback callback) {
    isMoving = true;
    playerTransform = Events::GetPlayerTransform();
    Launch(direction, std::move(callback));
    if (playerTransform && m_rigidbody) {
        m_rigidbody->MoveRotation(AimRotation());
    }
    if (m_collider) {
        // As a trigger the collider raises no OnCollisionEnter, so a contact cannot explode the
        // missile yet; the distance test in Update already works.
        m_collider->SetIsTrigger(true);
    }
    engine::Ref<MissileProjectileController> self(this);
    m_delayedCallImmunity = engine::Tweens::DelayedCall(
        kImmunitySeconds,
        [self] {
            if (self && self->m_collider) {
                self->m_collider->SetIsTrigger(false);
            }
        },
        engine::UpdateClock::Real);
    m_delayedCall = engine::Tweens::DelayedCall(
        kLifeSeconds,
        [self] {
            if (self) {
                self->Report(false);
                self->Explode();
            }
        },
        engine::UpdateClock::Real);
}

void MissileProjectileController::Update() {
    if (!isMoving || !playerTransform || !m_rigidbody) {
        return;
    }
    // A frame of 0.02 s gives 0.2, so the missile makes a fifth of its remaining turn.
    const float fraction = engine::Time::DeltaTime() * kHomingRate;
    m_rigidbody->SetVelocity(GetTransform().Forward() * m_missileSpeed);
    m_rigidbody->MoveRotation(engine::SlerpUnclamped(m_rigidbody->Rotation(), AimRotation(), fraction));

    const engine::Vector3 offset = playerTransform->Position() - GetTransform().Position();
    // Height is left out: offsets of 1 in x and 1 in z give 1.41 and hit, while 1.5 and 1.5 give
    // 2.12 and miss.
    if (glm::length(engine::Vector2(offset.x, offset.z)) <= kHitDistance) {
        // Cleared first, so that Update returns early from now on and the damage is dealt once,
        // however long the effect takes to load.
        isMoving = false;
        Events::DealDamage(kDamage);
        Report(true);
        GetGameObject().SetActive(false);
        Explode();
    }
}

void MissileProjectileController::OnCollisionEnter(const engine::Collision&) {
    Explode();
}

engine::Quaternion MissileProjectileController::AimRotation() const {
    const engine::Vector3 aim =
        playerTransform->Position() - GetTransform().Position() + engine::Vector3(1.0f);
    return engine::LookRotation(aim);
}

void MissileProjectileController::Explode() {
    if (m_exploding) {
        return;
    }
    // Set before the load starts, because a contact or the life timer may call again while the
    // effect is still on its way.
    m_exploding = true;
    LoadEffect([](BaseProjectileController& missile, const engine::Asset* effect) {
        static_cast<MissileProjectileController&>(missile).SpawnParticleSystem(
            effect, missile.GetTransform().Position());
    });
}

void MissileProjectileController::SpawnParticleSystem(const engine::Asset* effect, engine::Vector3 position) {
    SpawnEffect(effect, position);
    GetWorld().Destroy(GetGameObject());
    m_delayedCall.Kill();
    m_delayedCallImmunity.Kill();
}

} // namespace game
