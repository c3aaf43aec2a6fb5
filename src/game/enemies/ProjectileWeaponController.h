#pragma once

#include "game/enemies/BaseWeaponController.h"

#include "engine/core/Object.h"

#include <vector>

namespace engine {
class Asset;
class AudioSource;
class Collider;
class ParticleSystem;
} // namespace engine

namespace game {

// A weapon that launches a shell or missile, only while a run is being played, and replays one muzzle
// flash for every shot.
class ProjectileWeaponController : public BaseWeaponController {
public:
    engine::Ref<engine::Collider> Collider; // the mount's, which its projectiles pass
    engine::Ref<engine::ParticleSystem> m_muzzleParticle;

    void Fire(engine::Vector3 target) override;
    void Describe(engine::FieldVisitor& v) override;

private:
    void SpawnProjectile(const engine::Asset& projectile);
    void PlayMuzzleFlash(const engine::Asset& flash);

    // The flash's reports, found once when it is made: looking them up on every shot allocated.
    std::vector<engine::Ref<engine::AudioSource>> m_muzzleReports;
};

} // namespace game
