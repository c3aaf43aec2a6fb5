#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/enemies/HeatController.h"
#include "game/data/LevelGoal.h"
#include "game/data/LevelsConfig.h"
#include "game/data/Prefs.h"
#include "game/data/ShopConfig.h"
#include "game/vehicle/VehicleStatesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>

namespace {

using game::Events;
using game::GameState;
using game::LevelState;

// The coin total as it stood the moment the goal was met, before the flow paid out the win.
class GoalSpy {
public:
    int CoinsBeforeTheWin = -1;
    int Wins = 0;

    GoalSpy() { Events::OnGoalProgressChanged.Subscribe({this, &GoalSpy::OnProgress}); }
    ~GoalSpy() { Events::OnGoalProgressChanged.Unsubscribe({this, &GoalSpy::OnProgress}); }
    GoalSpy(const GoalSpy&) = delete;
    GoalSpy& operator=(const GoalSpy&) = delete;

private:
    void OnProgress(const game::GoalProgress& progress) {
        if (progress.Met) {
            CoinsBeforeTheWin = game::Prefs::GetInt("Coin");
            ++Wins;
        }
    }
};

class WinFlowTest : public GameSceneWorld {
protected:
    static LevelState StateOf(const std::string& key) {
        return game::Configs::Get(game::Configs::LevelsConfig).GetLevel(key)->GetLevelState();
    }
};

// The real game scene on Downtown, whose goal is to survive two minutes, with the autopilot at the wheel
// (it takes every continue): the goal is met, the win runs its flow, Downtown is completed with its
// stars, Red Canyon is unlocked and selected, and the progress that unlocks vehicles in the shop grows.
TEST_F(WinFlowTest, MeetingDowntownsGoalCompletesItAndMovesOnToTheNextLevel) {
    GoalSpy spy;
    Open(5, "Downtown");
    for (int frame = 0; frame < 600 && !Player(); ++frame) {
        Frames(1);
    }
    ASSERT_NE(Player(), nullptr);
    const game::GoalProgress start = Events::GetGoalProgress();
    ASSERT_NE(start.Goal, nullptr);
    ASSERT_EQ(start.Goal->Kind, game::GoalKind::SurviveSeconds);
    const int target = start.Goal->Target;

    int seconds = 0;
    for (; seconds < target + 120 && Events::GetGameState() != GameState::Completed; ++seconds) {
        Seconds(1.0);
    }
    ASSERT_EQ(Events::GetGameState(), GameState::Completed);
    EXPECT_GE(seconds, target) << "only the time played counts, so the win cannot come sooner";
    EXPECT_EQ(spy.Wins, 1);
    EXPECT_EQ(Events::GetGoalProgress().Reached, target);

    EXPECT_EQ(StateOf("Levels/Downtown"), LevelState::Completed);
    EXPECT_EQ(game::Prefs::GetInt("Levels/Downtown/stars"), 3);
    EXPECT_EQ(StateOf("Levels/Canyon"), LevelState::Selected);
    EXPECT_EQ(StateOf("Levels/Frostline"), LevelState::Locked);
    const game::LevelsConfig& levels = game::Configs::Get(game::Configs::LevelsConfig);
    EXPECT_EQ(levels.GetCurrentLevel()->BaseKey(), "Levels/Canyon");
    EXPECT_EQ(levels.GetCurrentLevelIndex(), 1);
    EXPECT_EQ(levels.GetCurrentLevelCount(), 2);
    const game::Item* dune = game::Configs::Get(game::Configs::ShopConfig).GetItem("Vehicles/Dune");
    ASSERT_NE(dune, nullptr);
    EXPECT_EQ(dune->UnlockType, game::UnlockType::LevelProgression);
    EXPECT_GE(levels.GetCurrentLevelCount(), dune->Cost) << "the shop's unlock button now unlocks it";

    ASSERT_GE(spy.CoinsBeforeTheWin, 0);
    EXPECT_EQ(game::Prefs::GetInt("Coin"), spy.CoinsBeforeTheWin + Events::GetScores())
        << "the win adds the run's score to the coins saved";

    // A won run is over: the car stands and the chase is called off, so nothing that follows turns it
    // into a loss (the player stays on the win view).
    Pilot()->GetGameObject().SetActive(false);
    const int coins = game::Prefs::GetInt("Coin");
    Seconds(40.0);
    EXPECT_EQ(Events::GetGameState(), GameState::Completed);
    EXPECT_EQ(TheWorld->FindObjectOfType<game::VehicleStatesController>()->State(), game::VehicleState::Idle);
    int livePursuers = 0;
    for (const auto& pursuer : TheWorld->FindObjectOfType<game::HeatController>()->SpawnedEnemies()) {
        livePursuers += pursuer ? 1 : 0;
    }
    EXPECT_EQ(livePursuers, 0);
    EXPECT_EQ(game::Prefs::GetInt("Coin"), coins);
    EXPECT_EQ(spy.Wins, 1);
}

} // namespace
