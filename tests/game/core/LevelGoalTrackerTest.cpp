/*
 * Plays runs against a level goal and checks when the flow declares a win. The fixture puts the
 * game flow, the score keeper and the goal tracker into one world, where they work together only
 * through the static Events hub. Play installs a level with the wanted goal and then fires the
 * game start; kills, heat changes or passing seconds follow, and the tests read the progress back
 * through the hub. Wins counts the won events, which shows both a missing win and a repeated one.
 */
#include "game/core/ConfigSamples.h"
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/core/LevelGoalTracker.h"
#include "game/core/ScoresController.h"

#include "engine/core/Time.h"

#include <functional>
#include <string>

using namespace game;

namespace {

// The game flow and the score keeper as the game scene has them, one level with the goal under test,
// and a count of the wins the flow declared.
class LevelGoalTrackerTest : public GameTestWorld {
public:
    // Public because the steps in kKinds are lambdas outside the class and need a way to move the
    // clock.
    void Advance(double seconds) { Seconds(seconds); }

protected:
    LevelGoalTrackerTest() {
        Create("GameController").AddComponent<GameController>().DefaultView = View::Splash;
        Create("Scores").AddComponent<ScoresController>();
        Create("Goal").AddComponent<LevelGoalTracker>();
        Events::OnGameWon = Events::OnGameWon + Delegate<void()>(this, &LevelGoalTrackerTest::CountWin);
    }
    ~LevelGoalTrackerTest() override {
        // The event is static and outlives the fixture, so the delegate holding this address has
        // to go before the object does.
        Events::OnGameWon = Events::OnGameWon - Delegate<void()>(this, &LevelGoalTrackerTest::CountWin);
    }

    // The level list is replaced before the start is fired, so the new run finds the goal under
    // test. Calling it again in the same world begins another run.
    void Play(LevelGoal goal) {
        Configs::LevelsConfig =
            samples::Levels({samples::Level("Levels/City", LevelState::Selected, "", goal)});
        Events::DoFireGameStart();
    }
    int Reached() const { return Events::GetGoalProgress().Reached; }

    int Wins = 0;

private:
    void CountWin() { ++Wins; }
};

// One step of progress of each kind, as the run brings it.
struct KindCase {
    const char* What;
    GoalKind Kind;
    // The progress so far matters to the heat kind alone: its event carries the level itself, not
    // an increase, so with 2 reached the step raises level 3.
    std::function<void(LevelGoalTrackerTest&, int reachedSoFar)> Step;
};

const KindCase kKinds[] = {
    {"a pursuer destroyed", GoalKind::DestroyPursuers,
     [](LevelGoalTrackerTest&, int) { Events::UpdateKillCount(1); }},
    {"the next heat level", GoalKind::HeatLevel,
     [](LevelGoalTrackerTest&, int reached) { Events::ChangeHeatLevel(reached + 1); }},
    {"a second played", GoalKind::SurviveSeconds,
     [](LevelGoalTrackerTest& world, int) { world.Advance(1.0); }},
};

} // namespace

TEST_F(LevelGoalTrackerTest, EachKindIsMetExactlyAtItsTargetAndWinsOnce) {
    constexpr int kTarget = 4;
    for (const KindCase& c : kKinds) {
        // The three kinds share one world. Play begins a new run for the hub, but the fixture's
        // own counter has to be cleared by hand.
        Wins = 0;
        Play({c.Kind, kTarget});
        // Three of the four steps, which leaves the run one short of its target.
        for (int i = 0; i < kTarget - 1; ++i) {
            c.Step(*this, Reached());
        }
        EXPECT_EQ(Reached(), kTarget - 1) << c.What;
        EXPECT_EQ(Wins, 0) << c.What << ": won before the target";
        EXPECT_EQ(Events::GetGameState(), GameState::Start) << c.What;

        c.Step(*this, Reached());
        EXPECT_EQ(Wins, 1) << c.What << ": not won at the target";
        EXPECT_TRUE(Events::GetGoalProgress().Met) << c.What;
        EXPECT_EQ(Events::GetGameState(), GameState::Completed) << c.What;

        // Two steps beyond the target: progress that arrives after the win must not declare
        // another.
        c.Step(*this, Reached());
        c.Step(*this, Reached());
        EXPECT_EQ(Wins, 1) << c.What << ": won a second time";
    }
}

TEST_F(LevelGoalTrackerTest, PausedTimeAndTheContinueViewsTimeDoNotCount) {
    Play({GoalKind::SurviveSeconds, 10});
    Seconds(3.0);
    EXPECT_EQ(Reached(), 3);
    Events::DoFireGamePause();
    Seconds(20.0);
    EXPECT_EQ(Reached(), 3) << "the paused clock stands";
    Events::DoFireGameResume();
    Events::DoFireGameLose();
    Seconds(20.0);
    EXPECT_EQ(Reached(), 3) << "the continue view is up, nobody is driving";
    Events::DoFireGameContinueRewarded();
    // 3 seconds from before the pause and 6 from after the continue make 9, one short of 10. The
    // 40 seconds in between add nothing.
    Seconds(6.0);
    EXPECT_EQ(Reached(), 9);
    EXPECT_EQ(Wins, 0);
    Seconds(1.0);
    EXPECT_EQ(Wins, 1);
}

TEST_F(LevelGoalTrackerTest, AContinueKeepsProgressAndARestartBeginsAgain) {
    Play({GoalKind::DestroyPursuers, 3});
    Events::UpdateKillCount(1);
    Events::UpdateKillCount(1);
    Events::DoFireGameLose();
    // This kill falls between the loss and the continue, so the count stays at 2 and the continue
    // resumes from there.
    Events::UpdateKillCount(1);
    EXPECT_EQ(Reached(), 2) << "a pursuer crashing after the wreck is no deed of the run";
    Events::DoFireGameContinueRewarded();
    EXPECT_EQ(Reached(), 2);

    Events::DoFireGameStart(); // a restart's start, once the level is reloaded
    EXPECT_EQ(Reached(), 0);
    // Two kills would reach the target of 3 if anything were left of the earlier 2, so no win here
    // proves that the count began at zero.
    Events::UpdateKillCount(1);
    Events::UpdateKillCount(1);
    EXPECT_EQ(Wins, 0);
    Events::UpdateKillCount(1);
    EXPECT_EQ(Wins, 1);
}

// A continue starts the heat again from the first level; the best level of the run still counts.
TEST_F(LevelGoalTrackerTest, TheBestHeatLevelOfTheRunCountsAcrossAContinue) {
    Play({GoalKind::HeatLevel, 3});
    Events::ChangeHeatLevel(1);
    Events::ChangeHeatLevel(2);
    Events::DoFireGameLose();
    Events::DoFireGameContinueRewarded();
    // Level 1 lies below the best of 2 and must not pull the progress down. Reaching 2 again adds
    // nothing either; level 3 is the first to meet the goal.
    Events::ChangeHeatLevel(1);
    EXPECT_EQ(Reached(), 2);
    Events::ChangeHeatLevel(2);
    EXPECT_EQ(Wins, 0);
    Events::ChangeHeatLevel(3);
    EXPECT_EQ(Wins, 1);
}

TEST_F(LevelGoalTrackerTest, ALevelWithoutAValidGoalCannotBeWon) {
    Configs::LevelsConfig = samples::Levels({samples::Level("Levels/City", LevelState::Selected, "", {})});
    // Emptied first, so that the message found below can only come from this start.
    Logged.Clear();
    Events::DoFireGameStart();
    EXPECT_TRUE(
        Logged.Contains("LevelGoalTracker: \"Levels/City\" has no valid goal, so this run cannot be won"));
    // 50 kills, heat levels 1 to 50 and two seconds feed all three kinds of goal, so a run that
    // wrongly took up one of them would show progress or a win.
    for (int i = 0; i < 50; ++i) {
        Events::UpdateKillCount(1);
        Events::ChangeHeatLevel(i + 1);
    }
    Seconds(2.0);
    EXPECT_EQ(Wins, 0);
    EXPECT_EQ(Events::GetGoalProgress().Goal, nullptr);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
}
