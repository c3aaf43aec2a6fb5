/*
 * Keeps a level's state and stars in the preference store under two separate keys, with the
 * authored LevelState as the state's default. Each operation notifies its handlers and then
 * writes, without checking the previous state.
 */
#include "game/data/LevelData.h"

#include "game/data/Prefs.h"

namespace game {

void LevelData::Describe(engine::FieldVisitor& v) {
    v.Field("LevelName", LevelName);
    v.AssetField("LevelPrefab", LevelPrefab.ResourcePath);
    v.Field("SmokeColor", SmokeColor);
    v.AssetField("PatchPrefab", PatchPrefab.ResourcePath);
    v.AssetField("Thumbnail", Thumbnail);
    v.Field("LevelState", LevelState);
    v.Field("UnlockType", UnlockType);
    v.Field("Cost", Cost);
    v.Field("Goal", Goal);
}

game::LevelState LevelData::GetLevelState() const {
    return Prefs::GetObject(StateKey(), LevelState);
}

int LevelData::GetStarsCount() const {
    return Prefs::GetInt(StarsKey());
}

void LevelData::StoreState(game::LevelState state) const {
    Prefs::SetObject(StateKey(), state, true);
}

void LevelData::LockLevel() const {
    OnLevelLocked.Notify();
    StoreState(game::LevelState::Locked);
}

void LevelData::UnlockLevel() const {
    OnLevelUnlocked.Notify();
    StoreState(game::LevelState::Unlocked);
}

void LevelData::SelectLevel() const {
    OnLevelSelected.Notify();
    StoreState(game::LevelState::Selected);
}

// This writes Unlocked whatever was stored, so LevelsConfig::MarkCompleted calls it only on levels
// that read Selected.
void LevelData::UnselectLevel() const {
    OnLevelUnselected.Notify();
    StoreState(game::LevelState::Unlocked);
}

// Stars and state are two writes; LevelsConfig::MarkCompleted wraps the call in a
// Prefs::Transaction to store them together.
void LevelData::CompleteLevel(int stars) const {
    OnLevelCompleted.Notify();
    Prefs::SetInt(StarsKey(), stars);
    StoreState(game::LevelState::Completed);
}

} // namespace game
