#pragma once

#include "engine/core/Enum.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace game {

// What a run on a level has to do to win it. `None` is what a level without an authored goal reads.
ENGINE_ENUM(GoalKind, None, HeatLevel, SurviveSeconds, DestroyPursuers)

// A level's goal, authored with the level: reach heat level Target (as the HUD's stars count it),
// survive Target seconds of game time, or destroy Target pursuers, all within one run (a continue keeps
// what was reached, a restart starts again).
struct LevelGoal {
    GoalKind Kind = GoalKind::None;
    int Target = 0;

    void Describe(engine::FieldVisitor& v);
    // One line per problem, starting with `at` (the goal's JSON path, "/Levels/1/Goal").
    void Validate(const std::string& at, std::vector<std::string>& problems) const;
    bool IsValid() const { return Kind != GoalKind::None && Target > 0; }

    // "Goal: destroy 20 pursuers"
    std::string Text() const;
    // Appends the progress line the HUD shows ("Goal: destroy 20 pursuers  7/20") to `line`, which keeps
    // its capacity from one update to the next.
    void AppendProgress(int reached, std::string& line) const;
};

// Where the current run stands against its level's goal.
struct GoalProgress {
    const LevelGoal* Goal = nullptr; // null when the run has no valid goal
    int Reached = 0;                 // heat level, whole seconds or pursuers, in the goal's unit
    bool Met = false;
};

} // namespace game
