#pragma once

#include "game/enemies/ProjectileWeaponController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// A turret cannon: its first shell leaves one fire interval after the player comes in range.
class CannonController : public ProjectileWeaponController {
    ENGINE_COMPONENT(CannonController)

protected:
    game::WeaponType OwnType() const override { return WeaponType::Cannon; }
};

} // namespace game
