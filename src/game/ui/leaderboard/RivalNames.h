#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace game {

// The names the leaderboard's rivals are drawn from (assets/Leaderboard/RivalNames.json).
struct RivalNames {
    static constexpr const char* kResourcePath = "Leaderboard/RivalNames";
    // The player's own row is found by this name, so no rival may carry it.
    static constexpr const char* kPlayerName = "Player";

    std::vector<std::string> Names;

    void Describe(engine::FieldVisitor& v);
    // One line per problem, each starting with its JSON path: an empty list, an empty name, the
    // player's own name.
    void Validate(std::vector<std::string>& problems) const;
    // One of the names, each as likely, from the game's random numbers. The list must not be empty.
    const std::string& Draw() const;
};

// Makes the asset check read the names as the leaderboard does.
void RegisterRivalNamesCheck();

} // namespace game
