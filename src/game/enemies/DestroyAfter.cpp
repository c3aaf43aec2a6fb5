/*
 * Seconds is read once, in Start, so changing it later does not move the removal.
 */
#include "game/enemies/DestroyAfter.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void DestroyAfter::Describe(engine::FieldVisitor& v) {
    v.Field("Seconds", Seconds);
}

void DestroyAfter::Start() {
    GetWorld().Destroy(GetGameObject(), Seconds);
}

} // namespace game
