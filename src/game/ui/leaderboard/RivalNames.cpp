/*
 * Holds the checks on the list of rival names and the random draw from it. Validate reports bad
 * data as text, while Draw counts on a list that is not empty.
 */
#include "game/ui/leaderboard/RivalNames.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Random.h"

#include <cassert>

namespace game {

void RivalNames::Describe(engine::FieldVisitor& v) {
    v.Field("Names", Names);
}

// Problems are appended to what the caller's list already holds, and one bad entry does not stop
// the check of the rest.
void RivalNames::Validate(std::vector<std::string>& problems) const {
    if (Names.empty()) {
        problems.emplace_back("/Names: the list is empty; the leaderboard needs at least one rival's name");
    }
    for (size_t i = 0; i < Names.size(); ++i) {
        const std::string path = "/Names/" + std::to_string(i);
        if (Names[i].empty()) {
            problems.push_back(path + ": is empty");
        } else if (Names[i] == kPlayerName) {
            problems.push_back(path + ": \"" + Names[i] + "\" is the player's own row");
        }
    }
}

const std::string& RivalNames::Draw() const {
    assert(!Names.empty());
    // The upper bound is the list's size, so with 3 names the draw has to give 0, 1 or 2.
    return Names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Names.size())))];
}

void RegisterRivalNamesCheck() {
    engine::AssetChecker::RegisterRecord<RivalNames>(RivalNames::kResourcePath);
}

} // namespace game
