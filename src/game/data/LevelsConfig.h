#pragma once

#include "game/data/LevelData.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The levels in display order, the current (selected) level, and the progress through them.
class LevelsConfig {
public:
    static constexpr std::string_view kTypeName = "LevelsConfig";
    static constexpr std::string_view BaseKey = "Levels";

    std::vector<LevelData> Levels;
    using LevelLookup = std::map<std::string, const LevelData*, std::less<>>;
    LevelLookup LevelsDictionary; // filled by Initialize

    static std::string LevelCountKey() { return std::string(BaseKey) + "/count"; }
    static std::string LevelIndexKey() { return std::string(BaseKey) + "/index"; }

    void Describe(engine::FieldVisitor& v) { v.Field("Levels", Levels); }
    // Throws std::invalid_argument naming a level without a template or a key listed twice; the
    // lookup then holds the levels before it. A missing or bad goal is logged as an error naming its
    // field, and the level stays listed and playable, without a win. A save in which no level is selected
    // gets the first unlocked level selected, or the first listed, with a warning: every start needs one.
    void Initialize();
    // The checks Initialize makes, over the whole list: one line per problem, with its JSON path.
    void Validate(std::vector<std::string>& problems) const;

    std::span<const LevelData> GetLevels() const { return Levels; }
    const LevelData* GetLevel(std::string_view key) const;
    // The first selected level in list order, or null.
    const LevelData* GetCurrentLevel() const;
    // Unselects the current level and selects `key` (an unlocked level), both stored together or, when
    // a handler throws, neither.
    void ChangeSelection(std::string_view key) const;
    int GetCurrentLevelIndex() const;
    int GetCurrentLevelCount() const;

    // Completes the level and moves the selection on; see the rule in the source.
    void MarkCompleted(std::string_view key, int stars) const;

private:
    std::vector<std::string> FillDictionary(LevelLookup& lookup) const;
    void ValidateGoals(std::vector<std::string>& problems) const;
    void EnsureOneSelected() const;
};

} // namespace game
