/*
 * SetTarget pushes the shell off once and starts the timer that ends its life. OnCollisionEnter
 * can end it sooner, reporting a hit or a miss before any damage is dealt.
 */
#include "game/enemies/CannonProjectileController.h"

#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace game {

void CannonProjectileController::SetTarget(engine::Vector3 direction, HitCallback callback) {
    Launch(direction, std::move(callback));
    if (m_rigidbody) {
        // The direction's length sets the speed: a vector 40 units long adds 100 units per second,
        // whatever the shell's mass.
        m_rigidbody->AddForce(direction * kLaunchSpeedPerUnit, engine::ForceMode::VelocityChange);
    }
    // A hit may destroy the shell before the timer runs out, so the callback tests a Ref, not a
    // raw pointer.
    engine::Ref<engine::GameObject> shell(&GetGameObject());
    engine::Tweens::DelayedCall(
        kLifeSeconds,
        [shell] {
            if (shell) {
                shell->GetWorld().Destroy(*shell);
            }
        },
        engine::UpdateClock::Real);
}

void CannonProjectileController::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.GameObject;
    if (m_stopped || !other) {
        return;
    }
    if (other->CompareTag("Untagged")) {
        engine::Log::Debug("Untagged");
        return;
    }
    // Untagged contacts have returned by now and leave the shell live.
    m_stopped = true;
    const bool hitPlayer = other->CompareTag("Player");
    Report(hitPlayer);
    LoadEffect([](BaseProjectileController& shell, const engine::Asset* effect) {
        SpawnEffect(effect, shell.GetTransform().Position());
    });
    if (hitPlayer) {
        Events::DealDamage(kDamage);
    }
    GetGameObject().SetActive(false);
    // Whichever ends first, this delay or the launch timer, removes the shell.
    GetWorld().Destroy(GetGameObject(), kStoppedSeconds);
}

} // namespace game
