#pragma once

#include <cstdint>
#include <string>

namespace game {

// One row of the generated leaderboard.
struct PlayerData {
    std::string name;
    std::int32_t score = 0;
};

} // namespace game
