/*
 * Each shot that CountDown lets through loads the bullet and the flash separately, and each is
 * created under the muzzle when its own load delivers. Neither waits for the other, and a failed
 * load of one does not hold back the other.
 */
#include "game/enemies/GattlingGunController.h"

#include "game/core/Events.h"
#include "game/data/ResourceLoader.h"
#include "game/data/WeaponsConfig.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void GattlingGunController::Fire(engine::Vector3 target) {
    if (!CountDown(target)) {
        return;
    }
    // The gun may be destroyed before a load completes, so both callbacks test this Ref before
    // touching it.
    engine::Ref<GattlingGunController> self(this);
    ResourceLoader::Load<engine::GameObject>(WeaponData->Projectile.ResourcePath,
                                             [self](const AssetPtr& bullet) {
                                                 if (self && bullet) {
                                                     self->SpawnBullet(*bullet);
                                                 }
                                             });
    ResourceLoader::Load<engine::GameObject>(
        WeaponData->MuzzleParticleSystem.ResourcePath, [self](const AssetPtr& flash) {
            if (self && flash) {
                engine::Transform& muzzle = self->Muzzle();
                engine::Instantiate(*flash, &muzzle, muzzle.Position(), muzzle.Rotation());
            }
        });
}

void GattlingGunController::SpawnBullet(const engine::Asset& bullet) {
    engine::Transform& muzzle = Muzzle();
    engine::GameObject* shot = engine::Instantiate(bullet, &muzzle, muzzle.Position(), muzzle.Rotation());
    if (shot) {
        // Announced only once a bullet exists, not when the trigger is pulled.
        Events::ShotFired(WeaponType);
    }
    auto* body = shot ? shot->GetComponent<engine::Rigidbody>() : nullptr;
    engine::Transform& aim = SpawnLocator ? *SpawnLocator : muzzle;
    // This turns the transform itself and the turn stays. Without a SpawnLocator that is the
    // muzzle, which carries its child bullet round with it.
    aim.LookAt(m_target);
    if (body) {
        body->AddForce(aim.Forward() * kBulletSpeed, engine::ForceMode::VelocityChange);
    }
}

} // namespace game
