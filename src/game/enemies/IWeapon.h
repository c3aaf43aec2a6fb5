#pragma once

#include "game/data/Enums.h"

#include "engine/math/Types.h"

namespace game {

// What a pursuer's mount asks of the weapon it carries.
class IWeapon {
public:
    virtual ~IWeapon() = default;

    virtual WeaponType GetWeaponType() const = 0;
    virtual bool GetCanShoot() const = 0;
    // One frame's worth of firing at `target`; the mount calls it every frame the player is in range.
    virtual void Fire(engine::Vector3 target) = 0;
    virtual void Reload() = 0;
};

} // namespace game
