/*
 * Checks a level's goal and turns it into text. Text and AppendProgress share AppendGoal, so the
 * wording is the same in both, and survival times go through AppendClock for target and progress
 * alike.
 */
#include "game/data/LevelGoal.h"

#include "engine/assets/FieldVisitor.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace game {
namespace {

// Survival reads as a clock ("2:30").
void AppendClock(int seconds, std::string& out) {
    // Seconds are padded and minutes never roll into hours: 125 gives "2:05" and 3600 gives
    // "60:00".
    fmt::format_to(std::back_inserter(out), "{}:{:02}", seconds / 60, seconds % 60);
}

void AppendGoal(const LevelGoal& goal, std::string& out) {
    auto to = std::back_inserter(out);
    switch (goal.Kind) {
    case GoalKind::HeatLevel:
        fmt::format_to(to, "Goal: reach heat level {}", goal.Target);
        break;
    case GoalKind::SurviveSeconds:
        out += "Goal: survive ";
        AppendClock(goal.Target, out);
        break;
    case GoalKind::DestroyPursuers:
        fmt::format_to(to, "Goal: destroy {} pursuer{}", goal.Target, goal.Target == 1 ? "" : "s");
        break;
    case GoalKind::None:
        out += "No goal";
        break;
    }
}

} // namespace

void LevelGoal::Describe(engine::FieldVisitor& v) {
    v.Field("Kind", Kind);
    v.Field("Target", Target);
}

void LevelGoal::Validate(const std::string& at, std::vector<std::string>& problems) const {
    // Both fields at their defaults means no goal was authored, so one line covers it instead of
    // one per field. Kind None with Target 20 reports only the kind; with Target -3 it reports
    // both.
    if (Kind == GoalKind::None && Target == 0) {
        problems.push_back(at + ": missing; a level needs a goal, such as {\"Kind\": \"DestroyPursuers\", "
                                "\"Target\": 20}, to be won");
        return;
    }
    if (Kind == GoalKind::None) {
        problems.push_back(at + "/Kind: missing; expected HeatLevel, SurviveSeconds or DestroyPursuers");
    }
    if (Target <= 0) {
        problems.push_back(at + "/Target: expected a whole number of 1 or more, found " +
                           std::to_string(Target));
    }
}

std::string LevelGoal::Text() const {
    std::string text;
    AppendGoal(*this, text);
    return text;
}

void LevelGoal::AppendProgress(int reached, std::string& line) const {
    // The text is added after whatever line already holds, so the caller clears it between
    // updates.
    AppendGoal(*this, line);
    line += "  ";
    // std::clamp needs its bounds in order, which the positive Target of a valid goal ensures.
    // Overshoot is hidden: 25 reached of 20 shows "20/20".
    const int shown = std::clamp(reached, 0, Target);
    if (Kind == GoalKind::SurviveSeconds) {
        AppendClock(shown, line);
    } else {
        fmt::format_to(std::back_inserter(line), "{}/{}", shown, Target);
    }
}

} // namespace game
