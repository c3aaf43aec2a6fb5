/*
 * Adds the launcher reference to the fields that WeaponMount already describes.
 */
#include "game/enemies/EnemyMissileController.h"

#include "engine/assets/FieldVisitor.h"

namespace game {

void EnemyMissileController::Describe(engine::FieldVisitor& v) {
    WeaponMount::Describe(v);
    v.Field("MissileLauncher", MissileLauncher);
}

} // namespace game
