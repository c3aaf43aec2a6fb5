/*
 * Checks the two texts a LevelGoal produces: the goal alone, and the goal followed by the progress
 * made.
 */
#include "game/data/LevelGoal.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

TEST(LevelGoal, ReadsAsTheHudAndTheLevelsViewShowIt) {
    struct Case {
        LevelGoal Goal;
        int Reached;
        const char* Text;
        const char* Progress;
    };
    // Covers the singular for a target of 1 and seconds shown as minutes, so 75 reads 1:15.
    const Case cases[] = {
        {{GoalKind::DestroyPursuers, 20}, 7, "Goal: destroy 20 pursuers", "Goal: destroy 20 pursuers  7/20"},
        {{GoalKind::DestroyPursuers, 1}, 0, "Goal: destroy 1 pursuer", "Goal: destroy 1 pursuer  0/1"},
        {{GoalKind::HeatLevel, 8}, 5, "Goal: reach heat level 8", "Goal: reach heat level 8  5/8"},
        {{GoalKind::SurviveSeconds, 120}, 75, "Goal: survive 2:00", "Goal: survive 2:00  1:15"},
        // the line never runs past the target
        {{GoalKind::DestroyPursuers, 3}, 9, "Goal: destroy 3 pursuers", "Goal: destroy 3 pursuers  3/3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Goal.Text(), c.Text);
        // AppendProgress adds to the string it is given, so the caller empties it first.
        std::string line = "left over";
        line.clear();
        c.Goal.AppendProgress(c.Reached, line);
        EXPECT_EQ(line, c.Progress);
    }
}
