#include "game/data/LevelsConfig.h"

#include "game/data/Prefs.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void LevelsConfig::Initialize() {
    LevelsDictionary.clear();
    for (size_t i = 0; i < Levels.size(); ++i) {
        const LevelData& level = Levels[i];
        if (level.LevelPrefab.IsNullOrEmpty()) {
            throw std::invalid_argument("LevelsConfig: level " + std::to_string(i) + " (\"" +
                                        level.LevelName + "\") has no LevelPrefab");
        }
        if (!LevelsDictionary.emplace(level.BaseKey(), &level).second) {
            throw std::invalid_argument("LevelsConfig: two levels have the key \"" + level.BaseKey() + "\"");
        }
    }
    engine::Log::Info("LevelsConfig ---> Initialized.");
}

const LevelData* LevelsConfig::GetLevel(std::string_view key) const {
    auto found = LevelsDictionary.find(key);
    return found == LevelsDictionary.end() ? nullptr : found->second;
}

const LevelData* LevelsConfig::GetCurrentLevel() const {
    auto found =
        std::find_if(Levels.begin(), Levels.end(), [](const LevelData& level) { return level.IsSelected(); });
    return found == Levels.end() ? nullptr : &*found;
}

int LevelsConfig::GetCurrentLevelIndex() const {
    return Prefs::GetInt(LevelIndexKey(), 0);
}

int LevelsConfig::GetCurrentLevelCount() const {
    return Prefs::GetInt(LevelCountKey(), 1);
}

// After a win the game moves on: the level after the won one becomes the one selected level (it is
// unlocked first when it was locked), so loading, restarting and the levels view always find one.
// The won level stays Completed with its stars. Winning the furthest level reached grows the stored
// index and count by one; replaying an earlier level leaves them as they are. Winning the last level
// selects it again (its stars stay, its state reads Selected) since there is nowhere further to go.
void LevelsConfig::MarkCompleted(std::string_view key, int stars) const {
    const LevelData* won = GetLevel(key);
    if (!won) {
        return;
    }
    won->CompleteLevel(stars);

    const size_t index = static_cast<size_t>(won - Levels.data());
    const bool hasNext = index + 1 < Levels.size();
    const LevelData& next = hasNext ? Levels[index + 1] : *won;
    for (const LevelData& level : Levels) {
        if (&level != &next && level.IsSelected()) {
            level.UnselectLevel();
        }
    }
    if (next.IsLocked()) {
        next.UnlockLevel();
    }
    next.SelectLevel();

    const int reachedIndex = static_cast<int>(index) + 1;
    if (hasNext && GetCurrentLevelIndex() < reachedIndex) {
        Prefs::SetInt(LevelIndexKey(), reachedIndex);
        Prefs::SetInt(LevelCountKey(), std::max(GetCurrentLevelCount(), reachedIndex + 1));
    }
}

} // namespace game
