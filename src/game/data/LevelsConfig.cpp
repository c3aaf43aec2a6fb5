#include "game/data/LevelsConfig.h"

#include "game/data/KeyedList.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

std::vector<std::string> LevelsConfig::FillDictionary(LevelLookup& lookup) const {
    return FillKeyedLookup<LevelData>(Levels, lookup, &LevelData::BaseKey, "Levels", "LevelPrefab", "level");
}

// A level whose goal is wrong is still listed and playable; only its runs cannot be won.
void LevelsConfig::Initialize() {
    LevelsDictionary.clear();
    if (auto problems = FillDictionary(LevelsDictionary); !problems.empty()) {
        throw std::invalid_argument("LevelsConfig: " + problems.front());
    }
    std::vector<std::string> goals;
    ValidateGoals(goals);
    for (const std::string& problem : goals) {
        engine::Log::Error("LevelsConfig: {}", problem);
    }
    EnsureOneSelected();
    engine::Log::Info("LevelsConfig ---> Initialized.");
}

void LevelsConfig::Validate(std::vector<std::string>& problems) const {
    LevelLookup scratch;
    for (std::string& problem : FillDictionary(scratch)) {
        problems.push_back(std::move(problem));
    }
    ValidateGoals(problems);
}

void LevelsConfig::ValidateGoals(std::vector<std::string>& problems) const {
    for (size_t i = 0; i < Levels.size(); ++i) {
        Levels[i].Goal.Validate("/Levels/" + std::to_string(i) + "/Goal", problems);
    }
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

void LevelsConfig::EnsureOneSelected() const {
    if (Levels.empty() || GetCurrentLevel()) {
        return;
    }
    auto open =
        std::find_if(Levels.begin(), Levels.end(), [](const LevelData& level) { return level.IsUnlocked(); });
    const LevelData& chosen = open != Levels.end() ? *open : Levels.front();
    engine::Log::Warning("LevelsConfig: no level is Selected; selecting \"{}\", the {}", chosen.BaseKey(),
                         open != Levels.end() ? "first one unlocked" : "first one listed");
    chosen.SelectLevel();
}

// One transaction, as for vehicles: the old level stays selected unless both writes are stored.
void LevelsConfig::ChangeSelection(std::string_view key) const {
    const LevelData* picked = GetLevel(key);
    if (!picked) {
        return;
    }
    Prefs::Transaction change;
    if (const LevelData* current = GetCurrentLevel()) {
        current->UnselectLevel();
    }
    picked->SelectLevel();
    change.Commit();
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
    Prefs::Transaction progress; // the completion and the new selection are stored together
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
    progress.Commit();
}

} // namespace game
