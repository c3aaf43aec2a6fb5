#pragma once

#include <cstdint>

namespace game {

// What the HUD shows when it is handed it instead of asking the hub.
struct HudViewData {
    std::int32_t Scores = 0; // the money text's value
    float Health = 0.0f;     // 0 to 100 for a full bar
    float Armour = 0.0f;     // 0 to 100 for a full bar
    std::int32_t Heat = 0;   // lit heat stars

    HudViewData() = default;
    HudViewData(std::int32_t scores, float health, float armour, std::int32_t heat)
        : Scores(scores), Health(health), Armour(armour), Heat(heat) {}
};

} // namespace game
