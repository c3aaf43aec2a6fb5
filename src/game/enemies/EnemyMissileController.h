#pragma once

#include "game/enemies/MissileLauncherController.h"
#include "game/enemies/WeaponMount.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

// A missile launcher on a pursuer, fired at the player in range.
class EnemyMissileController : public WeaponMount {
    ENGINE_COMPONENT(EnemyMissileController)

public:
    engine::Ref<MissileLauncherController> MissileLauncher;

    void Describe(engine::FieldVisitor& v) override;

protected:
    IWeapon* Weapon() const override { return MissileLauncher.Get(); }
};

} // namespace game
