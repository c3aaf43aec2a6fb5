#pragma once

#include "game/enemies/CannonController.h"
#include "game/enemies/WeaponMount.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

// A turret cannon on a pursuer: the turret swings round to face the player across the ground, and the
// cannon fires at the player in range.
class EnemyCannonController : public WeaponMount {
    ENGINE_COMPONENT(EnemyCannonController)

public:
    static constexpr float kTurretTurn = 20.0f; // share of the way to the player per second

    engine::Ref<engine::Transform> Turret;
    engine::Ref<CannonController> CannonGun;

    void Describe(engine::FieldVisitor& v) override;

protected:
    IWeapon* Weapon() const override { return CannonGun.Get(); }
    void Aim(engine::Transform& player) override;
};

} // namespace game
