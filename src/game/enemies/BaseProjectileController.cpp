/*
 * Gives projectiles their shared steps: preparing the body, launching, reporting a hit and showing
 * an effect. Launch stores the callback that Report later calls, so a report made before it
 * reaches nobody. LoadEffect hands the loaded asset to a function that can pass it to SpawnEffect,
 * which accepts null.
 */
#include "game/enemies/BaseProjectileController.h"

#include "game/data/ResourceLoader.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <utility>

namespace game {

void BaseProjectileController::Describe(engine::FieldVisitor& v) {
    v.Field("m_collider", m_collider);
    v.Field("m_rigidbody", m_rigidbody);
    v.AssetField("m_particleSystem", m_particleSystem.ResourcePath);
}

engine::Collider* BaseProjectileController::GetCollider() const {
    return m_collider.Get();
}

engine::Transform* BaseProjectileController::GetTarget() const {
    return m_target.Get();
}

void BaseProjectileController::Awake() {
    // Both references are tested before use; without them the error is logged and the body keeps
    // its collision mode.
    if (!m_rigidbody || !m_collider) {
        engine::Log::Error("{}: a projectile needs its m_rigidbody and m_collider", GetGameObject().Path());
        return;
    }
    m_rigidbody->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
}

void BaseProjectileController::Launch(engine::Vector3 direction, HitCallback callback) {
    engine::Transform& self = GetTransform();
    // Without a parent the projectile stops following the muzzle it was spawned under.
    self.SetParent(nullptr, true);
    // Normalizing a zero vector would divide by zero, so a zero direction leaves the rotation as
    // it is.
    if (glm::length(direction) > 0.0f) {
        self.SetRotation(engine::LookRotation(glm::normalize(direction)));
    }
    m_callback = std::move(callback);
}

void BaseProjectileController::Report(bool hitPlayer) const {
    // Calling an empty std::function throws, so a launcher that passed no callback is skipped.
    if (m_callback) {
        m_callback(hitPlayer);
    }
}

void BaseProjectileController::LoadEffect(
    std::function<void(BaseProjectileController&, const engine::Asset*)> arrived) {
    // The load can finish in a later frame, when this projectile may already be destroyed. The
    // lambda captures this Ref instead of `this` and tests it before running `arrived`.
    engine::Ref<BaseProjectileController> self(this);
    ResourceLoader::Load<engine::GameObject>(m_particleSystem.ResourcePath,
                                             [self, arrived = std::move(arrived)](const AssetPtr& effect) {
                                                 if (self) {
                                                     arrived(*self, effect.get());
                                                 }
                                             });
}

engine::GameObject* BaseProjectileController::SpawnEffect(const engine::Asset* effect,
                                                          engine::Vector3 position) {
    return effect ? engine::Instantiate(*effect, nullptr, position, engine::kIdentityRotation) : nullptr;
}

} // namespace game
