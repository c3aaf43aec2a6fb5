#pragma once

#include "game/core/AbilityData.h"
#include "game/core/Events.h"

// A run with these figures as the score keeper counts them: it starts, its pursuers die (10 points and
// 5 coins each) and the car flips.
inline void PlayRun(int kills, int flips) {
    game::Events::DoFireGameStart();
    if (kills > 0) {
        game::Events::UpdateKillCount(kills);
    }
    for (int flip = 0; flip < flips; ++flip) {
        game::Events::ActivateAbility(game::AbilityData(game::Ability::Flip, 1.0f, true));
    }
}
