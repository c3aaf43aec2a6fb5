#pragma once

#include "game/data/Resource.h"
#include "game/enemies/IProjectile.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace engine {
class Asset;
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace game {

// A shell or missile spawned by a weapon. Both are fast, so their bodies sweep continuously between
// physics steps: a step's travel is many times their size and would carry them through a thin wall
// or the car.
class BaseProjectileController : public engine::Component, public IProjectile {
public:
    static constexpr float kDamage = 50.0f;

    engine::Ref<engine::Transform> m_target; // returned by GetTarget; nothing in the game assigns it
    HitCallback m_callback;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Rigidbody> m_rigidbody;
    Resource<engine::GameObject> m_particleSystem; // the impact or explosion effect

    virtual engine::Collider* GetCollider() const;
    engine::Transform* GetTarget() const override;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

protected:
    // Leaves the muzzle for world space, facing along `direction`, and keeps the launcher's report.
    void Launch(engine::Vector3 direction, HitCallback callback);
    // Reports to the launcher, when it asked.
    void Report(bool hitPlayer) const;
    // Loads the effect; `arrived` runs with it (null when the path names nothing) inside the call when
    // pooled, or in a later frame, unless this projectile is gone by then.
    void LoadEffect(std::function<void(BaseProjectileController&, const engine::Asset*)> arrived);
    // The effect at `position`, unrotated, in the world root; null without an effect.
    static engine::GameObject* SpawnEffect(const engine::Asset* effect, engine::Vector3 position);
};

} // namespace game
