#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/HeatConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/enemies/HeatController.h"
#include "game/enemies/RadialSpawner.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::Events;
using game::HeatController;

constexpr int kObstacleLayer = 11;
const engine::Vector3 kPlayerAt{30.0f, 1.0f, 40.0f};

struct Level {
    int MaxKillCount = 5;
    int MaxEnemyUnits = 0;
    const char* Enemy = "Enemies/TestPursuer";
    bool Debug = false;
};

// A heat controller in a world with a player marker under a "Car" parent, answering the hub, and pursuer
// templates "Enemies/TestPursuer" and "Enemies/OtherPursuer". The "Obstacle" layer blocks spawn points.
class HeatControllerTest : public GameTestWorld {
protected:
    HeatControllerTest() {
        engine::Layers::SetName(kObstacleLayer, "Obstacle");
        Assets.Write("Enemies/TestPursuer", R"({"name": "Pursuer", "tag": "Enemy"})");
        Assets.Write("Enemies/OtherPursuer", R"({"name": "Other", "tag": "Enemy"})");
        PlacePlayer();
        Events::OnGetPlayerTransform.Subscribe({this, &HeatControllerTest::AnswerPlayer});
        Events::OnChangeHeatLevel.Subscribe({this, &HeatControllerTest::OnChangeHeatLevel});
        Events::OnRemoveHeat.Subscribe({this, &HeatControllerTest::OnRemoveHeat});
    }
    ~HeatControllerTest() override {
        Events::OnGetPlayerTransform.Unsubscribe({this, &HeatControllerTest::AnswerPlayer});
        Events::OnChangeHeatLevel.Unsubscribe({this, &HeatControllerTest::OnChangeHeatLevel});
        Events::OnRemoveHeat.Unsubscribe({this, &HeatControllerTest::OnRemoveHeat});
        engine::Time::SetTimeScale(1.0f);
        TheWorld.reset();
        engine::Layers::ResetToDefaults();
    }

    // Written as the designer writes it, and read through the configuration's own reader.
    void Configure(const std::vector<Level>& levels) {
        std::string list;
        for (const Level& level : levels) {
            list += fmt::format(
                R"({}{{"MaxKillCount": {}, "MaxEnemyUnits": {}, "EnemyPrefab": "{}", "DebugData": {}}})",
                list.empty() ? "" : ",", level.MaxKillCount, level.MaxEnemyUnits, level.Enemy,
                level.Debug ? "true" : "false");
        }
        Assets.Write("TestHeat", R"({"m_heatLevels": [)" + list + "]}");
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("TestHeat", error);
        ASSERT_TRUE(asset) << error;
        auto config = std::make_shared<game::HeatConfig>();
        std::vector<std::string> errors;
        ASSERT_TRUE(engine::ReadRecord(*asset, *config, errors)) << testing::PrintToString(errors);
        game::Configs::HeatConfig = config;
    }

    // Starts over in a fresh world with the same player.
    void NewWorld() {
        TheWorld.reset();
        TheWorld = std::make_unique<engine::World>();
        game::ResourceLoader::ClearPool();
        Announced.clear();
        Removed = 0;
        PlacePlayer();
    }

    void PlacePlayer() {
        Car = &Create("Car");
        Player = &Create("Player", Car);
        Player->GetTransform().SetPosition(kPlayerAt);
    }

    HeatController& Heat(const std::vector<Level>& levels) {
        Configure(levels);
        engine::GameObject& holder = Create("Heat");
        holder.SetActive(false);
        HeatController& heat = holder.AddComponent<HeatController>();
        heat.m_mask = {"Obstacle"};
        holder.SetActive(true);
        Frames(1);
        return heat;
    }

    // Started, armed and past its first spawn pass.
    HeatController& Running(const std::vector<Level>& levels) {
        HeatController& heat = Heat(levels);
        Events::DoFireGameStart();
        Seconds(HeatController::kArmingSeconds + 1.1);
        return heat;
    }

    void Kill(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Events::UpdateKillCount(1);
        }
    }

    engine::GameObject& Obstacle(engine::Vector3 at) {
        engine::GameObject& block = Create("Rock");
        block.SetLayer(kObstacleLayer);
        block.GetTransform().SetPosition(at);
        block.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, 4.0f});
        return block;
    }

    int Alive() const { return static_cast<int>(TheWorld->FindGameObjectsWithTag("Enemy").size()); }

    std::vector<engine::Vector3> PursuerPositions(const HeatController& heat) const {
        std::vector<engine::Vector3> at;
        for (const auto& enemy : heat.SpawnedEnemies()) {
            if (enemy) {
                at.push_back(enemy->GetTransform().Position());
            }
        }
        return at;
    }

    engine::GameObject* Car = nullptr;
    engine::GameObject* Player = nullptr;
    std::vector<int> Announced; // every level the HUD was told, 1-based
    int Removed = 0;

private:
    engine::Transform* AnswerPlayer() { return Player ? &Player->GetTransform() : nullptr; }
    void OnChangeHeatLevel(int level) { Announced.push_back(level); }
    void OnRemoveHeat() { ++Removed; }
};

MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f &&
           std::abs(arg.z - expected.z) < 1e-3f;
}

TEST(RadialSpawnerTest, PointsGoRoundTheCircleFromPlusXTowardsPlusZ) {
    const engine::Vector3 target{10.0f, 2.0f, -5.0f};
    EXPECT_TRUE(game::RadialSpawner::GetPointsInRadius(200.0f, 0, target, 0.0f, 1.0f).empty());
    EXPECT_TRUE(game::RadialSpawner::GetPointsInRadius(200.0f, -3, target, 0.0f, 1.0f).empty());
    EXPECT_THAT(game::RadialSpawner::GetPointsInRadius(200.0f, 4, target, 0.0f, 1.0f),
                testing::ElementsAre(Near(engine::Vector3{210.0f, 2.0f, -5.0f}),
                                     Near(engine::Vector3{10.0f, 2.0f, 195.0f}),
                                     Near(engine::Vector3{-190.0f, 2.0f, -5.0f}),
                                     Near(engine::Vector3{10.0f, 2.0f, -205.0f})));
    // A half range over two points with a quarter turn: +z, then -x.
    EXPECT_THAT(
        game::RadialSpawner::GetPointsInRadius(1.0f, 2, {}, 3.14159265f / 2.0f, 0.5f),
        testing::ElementsAre(Near(engine::Vector3{0.0f, 0.0f, 1.0f}),
                             Near(engine::Vector3{0.0f, 0.0f, 0.0f} + engine::Vector3{-1.0f, 0.0f, 0.0f})));
}

// Arming waits three seconds of real time, so a stopped game clock does not hold it back, but the spawn
// chain runs on game time and places nothing until the clock runs again.
TEST_F(HeatControllerTest, HeatArmsThreeRealSecondsAfterTheStartAndSpawnsOnGameTime) {
    HeatController& heat = Heat({{5, 2}});
    Events::DoFireGameStart();
    engine::Time::SetTimeScale(0.0f);
    Seconds(HeatController::kArmingSeconds - 0.1);
    EXPECT_EQ(Events::GetHeatLevel(), -1);
    EXPECT_EQ(Events::GetHeatData(), nullptr);
    EXPECT_FALSE(heat.IsRunning());
    Seconds(0.2);
    EXPECT_EQ(Events::GetHeatLevel(), 0);
    EXPECT_THAT(Announced, testing::ElementsAre(1));
    EXPECT_TRUE(heat.IsRunning());
    EXPECT_EQ(Events::GetHeatData(), &game::Configs::HeatConfig->GetHeatData(0));
    Seconds(5.0);
    EXPECT_EQ(Alive(), 0);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.9);
    EXPECT_EQ(Alive(), 0);
    Seconds(0.2);
    EXPECT_EQ(Alive(), 2);
    EXPECT_TRUE(Logged.Contains("Heat: 0"));
}

// The level rises on the kill before the count reaches MaxKillCount; at 2 or less every kill raises it.
TEST_F(HeatControllerTest, TheLevelRisesOneKillBeforeMaxKillCount) {
    struct Case {
        int MaxKillCount;
        int KillsToRise;
    };
    for (const Case c : {Case{5, 4}, Case{3, 2}, Case{2, 1}, Case{1, 1}}) {
        SCOPED_TRACE("MaxKillCount " + std::to_string(c.MaxKillCount));
        NewWorld();
        HeatController& heat = Running({{c.MaxKillCount, 0}, {c.MaxKillCount, 0}});
        Announced.clear();
        Kill(c.KillsToRise - 1);
        EXPECT_EQ(heat.GetHeatLevel(), 0);
        EXPECT_EQ(heat.KillCount(), c.KillsToRise - 1);
        Kill();
        EXPECT_EQ(heat.GetHeatLevel(), 1);
        EXPECT_EQ(heat.PreviousHeatLevel(), 0);
        EXPECT_THAT(Announced, testing::ElementsAre(2));
        EXPECT_EQ(heat.KillCount(), 0);
        EXPECT_EQ(heat.TotalKills(), c.KillsToRise);
    }
}

// Past the last level the levels repeat from the first while the HUD's number keeps growing.
TEST_F(HeatControllerTest, PastTheLastLevelTheLevelsRepeatWhileTheNumberGrows) {
    HeatController& heat = Running({{1, 0}, {1, 0, "Enemies/OtherPursuer"}, {1, 0}});
    Kill(4);
    EXPECT_EQ(heat.GetHeatLevel(), 4);
    EXPECT_THAT(Announced, testing::ElementsAre(1, 2, 3, 4, 5));
    const game::HeatConfig& config = *game::Configs::HeatConfig;
    EXPECT_EQ(Events::GetHeatData(), &config.GetHeatData(1));
    EXPECT_EQ(&HeatController::GetHeatData(3), &config.GetHeatData(0));
    EXPECT_EQ(&HeatController::GetHeatData(7), &config.GetHeatData(1));
}

TEST_F(HeatControllerTest, ALevelMarkedAsDebugDataIsUsedForEveryIndex) {
    Configure({{1, 1}, {1, 2}, {1, 3, "Enemies/OtherPursuer", true}});
    for (int index : {0, 1, 2, 3, 11}) {
        EXPECT_EQ(HeatController::GetHeatData(index).MaxEnemyUnits, 3) << "index " << index;
    }
}

TEST_F(HeatControllerTest, AConfigurationWithoutLevelsIsReportedRatherThanDividedBy) {
    Configure({});
    EXPECT_THROW(HeatController::GetHeatData(0), std::out_of_range);
}

// Four points a quarter turn apart, 200 units out at the player's height; a blocked one is skipped, not
// replaced, and the pursuers come up under the player's parent facing from the player towards the origin.
TEST_F(HeatControllerTest, APassFillsTheFreePointsAroundThePlayer) {
    Obstacle(kPlayerAt + engine::Vector3{0.0f, 0.0f, 200.0f});
    HeatController& heat = Running({{5, 4}});
    EXPECT_THAT(PursuerPositions(heat),
                testing::ElementsAre(Near(kPlayerAt + engine::Vector3{200.0f, 0.0f, 0.0f}),
                                     Near(kPlayerAt + engine::Vector3{-200.0f, 0.0f, 0.0f}),
                                     Near(kPlayerAt + engine::Vector3{0.0f, 0.0f, -200.0f})));
    const engine::GameObject& first = *heat.SpawnedEnemies().front();
    EXPECT_EQ(first.GetTransform().Parent(), &Car->GetTransform());
    const engine::Vector3 facing = first.GetTransform().Forward();
    EXPECT_THAT(facing, Near(engine::Vector3{-0.6f, 0.0f, -0.8f}));
    Seconds(3.0);
    EXPECT_EQ(Alive(), 3); // the blocked point stays empty
}

// Each point keeps 5 units (over the ground) from every pursuer; a free point is taken only while the
// level's limit has room.
TEST_F(HeatControllerTest, PursuersNeverCrowdAPointNorExceedTheLimit) {
    HeatController& heat = Running({{5, 2}, {5, 1}});
    ASSERT_THAT(PursuerPositions(heat),
                testing::ElementsAre(Near(kPlayerAt + engine::Vector3{200.0f, 0.0f, 0.0f}),
                                     Near(kPlayerAt + engine::Vector3{-200.0f, 0.0f, 0.0f})));
    // The first pursuer moves 4 units from the second point (high up: height does not count); the second
    // is destroyed. The pass takes the first point, now free, and leaves the second.
    engine::GameObject& near = *heat.SpawnedEnemies()[0];
    near.GetTransform().SetPosition(kPlayerAt + engine::Vector3{-196.0f, 50.0f, 0.0f});
    TheWorld->Destroy(*heat.SpawnedEnemies()[1]);
    Frames(1);
    heat.SpawnEnemies();
    EXPECT_EQ(Alive(), 2);
    EXPECT_THAT(PursuerPositions(heat).back(), Near(kPlayerAt + engine::Vector3{200.0f, 0.0f, 0.0f}));

    heat.IncreaseHeat(); // a limit of 1 with 2 alive: nothing more, wherever they are
    near.GetTransform().SetPosition(kPlayerAt + engine::Vector3{100.0f, 0.0f, 100.0f});
    heat.SpawnEnemies();
    Seconds(2.0);
    EXPECT_EQ(Alive(), 2);
}

TEST_F(HeatControllerTest, ALevelWithoutAPursuerSpawnsNothing) {
    Running({{5, 3, ""}});
    Seconds(3.0);
    EXPECT_EQ(Alive(), 0);
    EXPECT_FALSE(Logged.Contains("ResourceLoader"));
}

// A kill takes the newest entry off the list even while that pursuer lives on: it is then neither
// counted against the limit nor destroyed when heat is cleared.
TEST_F(HeatControllerTest, AKillForgetsTheNewestPursuer) {
    HeatController& heat = Running({{10, 3}});
    ASSERT_EQ(heat.SpawnedEnemies().size(), 3u);
    const engine::Ref<engine::GameObject> newest = heat.SpawnedEnemies().back();
    Kill();
    EXPECT_EQ(heat.SpawnedEnemies().size(), 2u);
    EXPECT_TRUE(newest);
    heat.RemoveHeat();
    Frames(1);
    EXPECT_TRUE(newest);
    EXPECT_EQ(Alive(), 1);
}

// Before arming, after a loss or on the way home, kills count for nothing; a loss also ends the chain,
// leaving heat and pursuers as they are.
TEST_F(HeatControllerTest, KillsWhileHeatIsNotRunningChangeNothing) {
    HeatController& heat = Heat({{2, 2}});
    Events::DoFireGameStart();
    Kill(3);
    EXPECT_EQ(heat.TotalKills(), 0);
    Seconds(HeatController::kArmingSeconds + 1.1);
    ASSERT_EQ(Alive(), 2);
    for (auto stop : {&Events::DoFireGameLose, &Events::DoFireReturnToHome}) {
        stop();
        Announced.clear();
        Kill(3);
        EXPECT_EQ(heat.TotalKills(), 0);
        EXPECT_EQ(heat.KillCount(), 0);
        EXPECT_EQ(heat.GetHeatLevel(), 0);
        EXPECT_EQ(heat.SpawnedEnemies().size(), 2u);
        EXPECT_TRUE(Announced.empty());
    }
    TheWorld->Destroy(*heat.SpawnedEnemies()[0]);
    Seconds(3.0);
    EXPECT_EQ(Alive(), 1); // no pass refills it
}

// A won run is over: the chase stops and its pursuers go, and nothing spawns behind the win.
TEST_F(HeatControllerTest, AWinEndsTheChaseAndClearsItsPursuers) {
    HeatController& heat = Running({{5, 3}});
    Seconds(1.1);
    ASSERT_EQ(Alive(), 3);
    Events::DoFireGameWon();
    EXPECT_EQ(heat.GetHeatLevel(), -1);
    EXPECT_TRUE(heat.SpawnedEnemies().empty());
    Kill(2);
    EXPECT_EQ(heat.TotalKills(), 0);
    Seconds(3.0);
    EXPECT_EQ(Alive(), 0);
}

// A continue clears heat and every pursuer at once and starts again at the first level three real
// seconds later.
TEST_F(HeatControllerTest, AContinueClearsPursuersAndReArmsThreeSecondsLater) {
    HeatController& heat = Running({{5, 2}, {5, 3}});
    heat.IncreaseHeat();
    ASSERT_EQ(heat.GetHeatLevel(), 1);
    Seconds(1.1);
    ASSERT_EQ(Alive(), 3);
    Events::DoFireGameLose();
    Announced.clear();
    Events::DoFireGameContinueRewarded();
    EXPECT_EQ(Removed, 2); // the start, then the continue
    EXPECT_EQ(heat.GetHeatLevel(), -1);
    EXPECT_EQ(heat.TotalKills(), 0);
    EXPECT_TRUE(heat.SpawnedEnemies().empty());
    Frames(1);
    EXPECT_EQ(Alive(), 0);
    engine::Time::SetTimeScale(0.0f);
    Seconds(HeatController::kArmingSeconds - 0.1);
    EXPECT_EQ(heat.GetHeatLevel(), -1);
    Seconds(0.2);
    EXPECT_EQ(heat.GetHeatLevel(), 0);
    EXPECT_THAT(Announced, testing::ElementsAre(1));
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.1);
    EXPECT_EQ(Alive(), 2);
}

// A continue or a start that comes while the chase still runs (no loss before it) clears heat the same
// way: until the arming, kills count for nothing and no pass spawns, and nothing fails for want of a level.
TEST_F(HeatControllerTest, AContinueWithoutALossWaitsForItsArmingLikeAnyOther) {
    HeatController& heat = Running({{5, 2}});
    ASSERT_EQ(Alive(), 2);
    for (auto clear : {&Events::DoFireGameContinueRewarded, &Events::DoFireGameStart}) {
        clear();
        Frames(1);
        Kill(2);
        Seconds(HeatController::kArmingSeconds - 0.5);
        EXPECT_EQ(heat.GetHeatLevel(), -1);
        EXPECT_EQ(heat.TotalKills(), 0);
        EXPECT_EQ(Alive(), 0);
        Seconds(1.6);
        EXPECT_EQ(heat.GetHeatLevel(), 0);
        EXPECT_EQ(Alive(), 2);
    }
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
        << Logged.Texts(engine::LogLevel::Error).front();
}

// The first load of a template arrives in a later frame; only then does its pursuer count.
TEST_F(HeatControllerTest, APursuerCountsOnceItsTemplateHasArrived) {
    HeatController& heat = Heat({{5, 2}});
    Events::DoFireGameStart();
    Seconds(HeatController::kArmingSeconds + 0.1);
    heat.SpawnEnemies();
    EXPECT_TRUE(heat.SpawnedEnemies().empty());
    Frames(1);
    EXPECT_EQ(heat.SpawnedEnemies().size(), 2u);
}

TEST_F(HeatControllerTest, DevelopmentStepsMoveTheLevelAndClearBelowTheFirst) {
    HeatController& heat = Heat({{5, 0}, {5, 0}});
    heat.IncreaseHeat();
    EXPECT_EQ(heat.GetHeatLevel(), -1); // not while heat is not running
    Events::DoFireGameStart();
    Seconds(HeatController::kArmingSeconds + 0.1);
    heat.IncreaseHeat();
    EXPECT_EQ(heat.GetHeatLevel(), 1);
    heat.DecreaseHeat();
    EXPECT_EQ(heat.GetHeatLevel(), 0);
    const int removedBefore = Removed;
    heat.DecreaseHeat();
    EXPECT_EQ(heat.GetHeatLevel(), -1);
    EXPECT_EQ(Removed, removedBefore + 1);
}

} // namespace
