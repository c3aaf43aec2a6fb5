#pragma once

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Enum.h"

namespace game {

// What an airborne pursuer is doing, as the designer labels it; no logic reads it.
ENGINE_ENUM(EnemyState, persuit, attack)

// When an airborne pursuer opens fire.
struct AttackConfig {
    float AttackDistance = 0.0f; // units: the gun fires while the player is at most this far away
    bool Engage = false;         // designer's label; not read

    void Describe(engine::FieldVisitor& v) {
        v.Field("AttackDistance", AttackDistance);
        v.Field("Engage", Engage);
    }
};

} // namespace game
