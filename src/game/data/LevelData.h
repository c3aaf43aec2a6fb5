#pragma once

#include "game/data/Enums.h"
#include "game/data/LevelGoal.h"
#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/HandlerList.h"

#include <string>

namespace game {

class LevelInfo;

// One level (environment) as authored, with its progress kept in the preference store under keys
// derived from its template's path. State operations announce the change before storing it, so a
// handler still reads the old state.
struct LevelData {
    std::string LevelName;
    Resource<LevelInfo> LevelPrefab; // its path is the level's key
    engine::Color SmokeColor;
    Resource<engine::GameObject> PatchPrefab;
    std::string Thumbnail;                                  // sprite resource path
    game::LevelState LevelState = game::LevelState::Locked; // until a state is stored
    game::UnlockType UnlockType = game::UnlockType::Coin;   // not used for levels
    int Cost = 0;                                           // not used for levels
    LevelGoal Goal;                                         // what a run has to do to win it

    engine::HandlerList<void()> OnLevelSelected;
    engine::HandlerList<void()> OnLevelUnselected;
    engine::HandlerList<void()> OnLevelUnlocked;
    engine::HandlerList<void()> OnLevelLocked;
    engine::HandlerList<void()> OnLevelCompleted;

    void Describe(engine::FieldVisitor& v);

    const std::string& BaseKey() const { return LevelPrefab.Key(); }
    std::string StarsKey() const { return BaseKey() + "/stars"; }
    std::string StateKey() const { return BaseKey() + "/state"; }

    game::LevelState GetLevelState() const;
    bool IsLocked() const { return GetLevelState() == game::LevelState::Locked; }
    bool IsUnlocked() const { return !IsLocked(); }
    bool IsSelected() const { return GetLevelState() == game::LevelState::Selected; }
    bool IsCompleted() const { return GetLevelState() == game::LevelState::Completed; }
    int GetStarsCount() const;

    void LockLevel() const;
    void UnlockLevel() const;
    void SelectLevel() const;
    void UnselectLevel() const;
    void CompleteLevel(int stars) const;

private:
    void StoreState(game::LevelState state) const;
};

} // namespace game
