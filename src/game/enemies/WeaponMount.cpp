/*
 * Aims the carried weapon at the player each frame and fires it when the player is in range.
 */
#include "game/enemies/WeaponMount.h"

#include "game/core/Events.h"
#include "game/enemies/IWeapon.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"

namespace game {

void WeaponMount::Describe(engine::FieldVisitor& v) {
    v.Field("Range", Range);
}

engine::Transform* WeaponMount::GetPlayerTarget() {
    return Events::GetPlayerTransform();
}

// A player exactly at `Range` is fired at.
void WeaponMount::Update() {
    engine::Transform* player = GetPlayerTarget();
    if (!player) {
        return;
    }
    // Aiming happens at any distance, even without a weapon, so the mount already follows the
    // player before the first shot.
    Aim(*player);
    IWeapon* weapon = Weapon();
    const engine::Vector3 toPlayer = player->Position() - GetTransform().Position();
    if (weapon && engine::Magnitude(toPlayer) <= Range) {
        weapon->Fire(toPlayer);
    }
}

} // namespace game
