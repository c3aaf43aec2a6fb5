#pragma once

#include "game/enemies/BaseProjectileController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace game {

// A missile that homes on the player. For its first 2 s of real time it passes through everything (its
// own launcher included); it explodes near the player (dealing the damage), on a contact once solid, or
// 5 s of real time after launch. Pausing freezes its flight but not those timers.
class MissileProjectileController : public BaseProjectileController {
    ENGINE_COMPONENT(MissileProjectileController)

public:
    static constexpr float kImmunitySeconds = 2.0f;
    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kHomingRate = 10.0f; // fraction of the turn per second of frame time
    static constexpr float kHitDistance = 2.0f; // horizontal

    float m_missileSpeed = 0.0f;
    bool isMoving = false;
    engine::Ref<engine::Transform> playerTransform;
    engine::Tween m_delayedCall;
    engine::Tween m_delayedCallImmunity;

    WeaponType GetWeaponType() const override { return WeaponType::MissileLauncher; }
    void SetTarget(engine::Vector3 direction, HitCallback callback) override;

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // One unit above the player's origin and to its +x and +z side.
    engine::Quaternion AimRotation() const;
    // Loads the explosion and ends the missile where it is once it arrives; later calls do nothing.
    void Explode();
    void SpawnParticleSystem(const engine::Asset* effect, engine::Vector3 position);

    bool m_exploding = false;
};

} // namespace game
