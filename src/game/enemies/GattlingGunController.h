#pragma once

#include "game/enemies/BaseWeaponController.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {
class Asset;
}

namespace game {

// The helicopter's gun. Its bullets are visual only: thrown from the muzzle towards the player's
// position, with a new flash for each shot. It fires whatever the game state, whenever game time runs.
class GattlingGunController : public BaseWeaponController {
    ENGINE_COMPONENT(GattlingGunController)

public:
    static constexpr float kBulletSpeed = 2.0f;

    void Fire(engine::Vector3 target) override;

protected:
    game::WeaponType OwnType() const override { return WeaponType::GattlingGun; }

private:
    void SpawnBullet(const engine::Asset& bullet);
};

} // namespace game
