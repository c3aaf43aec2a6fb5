#pragma once

#include "game/data/Enums.h"

#include "engine/math/Types.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

// Told whether a projectile's flight ended on the player (true) or anywhere else (false).
using HitCallback = std::function<void(bool)>;

// What a launching weapon asks of the projectile it spawned.
class IProjectile {
public:
    virtual ~IProjectile() = default;

    virtual WeaponType GetWeaponType() const = 0;
    virtual engine::Transform* GetTarget() const = 0;
    // Sends the projectile off along `direction` (from the pursuer to the player, its length the
    // distance); `callback` may be empty.
    virtual void SetTarget(engine::Vector3 direction, HitCallback callback) = 0;
};

} // namespace game
