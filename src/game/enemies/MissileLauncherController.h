#pragma once

#include "game/enemies/ProjectileWeaponController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// A missile launcher: its first missile leaves on the first frame the player is in range.
class MissileLauncherController : public ProjectileWeaponController {
    ENGINE_COMPONENT(MissileLauncherController)

protected:
    game::WeaponType OwnType() const override { return WeaponType::MissileLauncher; }
    float FirstCountdown() const override { return 0.0f; }
};

} // namespace game
