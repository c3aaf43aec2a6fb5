#pragma once

#include "game/data/Enums.h"

namespace game {

// What the vehicle tells the hub about its special ability; passed by copy.
struct AbilityData {
    game::Ability Ability = game::Ability::None;
    float RechargeDuration = 0.0f; // seconds; one fade of the HUD's pulsing icon
    bool Activate = false;         // true while the ability is being used

    AbilityData() = default;
    AbilityData(game::Ability ability, float rechargeDuration, bool activate)
        : Ability(ability), RechargeDuration(rechargeDuration), Activate(activate) {}
};

} // namespace game
