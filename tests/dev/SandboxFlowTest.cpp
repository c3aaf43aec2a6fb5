/*
 * Drives the Sandbox scene through pause, resume, restart and flip with key presses, and checks
 * the game state, the time scale and the car after each. A test begins with Drive, which opens a
 * new world and lets the car get going, and may then call Pause. Every test runs with and without
 * the HUD, and HudShown() is compared with Hud() so that one check serves both.
 */
#include "SandboxWorld.h"

#include "game/core/Events.h"
#include "game/ui/ViewAnimation.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/VehicleBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace game;
using engine::Key;

namespace {

// The Sandbox's stand-in for the game flow, with the HUD over the scene (`--hud`) and without it.
class SandboxFlowTest : public SandboxWorld, public ::testing::WithParamInterface<bool> {
protected:
    bool Hud() const { return GetParam(); }

    // Driving along the course, the HUD in.
    void Drive() {
        Open("Sandbox", Hud());
        Seconds(3.0);
        ASSERT_NE(Player(), nullptr);
        ASSERT_EQ(Events::GetGameState(), GameState::Start);
    }
    // Paused, the HUD gone.
    void Pause() {
        Tap(Key::P);
        // Waits a little longer than a view's animation, so the HUD has finished leaving before a
        // test looks. These seconds pass even though the game's time scale is 0.
        Seconds(ViewAnimation::kSeconds + 0.1);
    }
    bool HudShown() const { return Hud() && Events::GetIsViewActive(View::HUD); }
    // The straight distance between start and end over the time, not the length of the path: 10
    // units in 2 seconds give 5. A car that turned back would read as slow.
    float Speed(double seconds) {
        const engine::Vector3 before = Player()->Position();
        Seconds(seconds);
        return glm::length(Player()->Position() - before) / static_cast<float>(seconds);
    }
};

} // namespace

TEST_P(SandboxFlowTest, PStopsTimeAndPAgainLetsItRun) {
    Drive();
    Pause();
    EXPECT_EQ(Events::GetGameState(), GameState::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(HudShown()) << "the pause puts the HUD away";
    EXPECT_EQ(Speed(1.0), 0.0f);

    Tap(Key::P);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(HudShown(), Hud());
    EXPECT_GT(Speed(1.0), 5.0f);
}

TEST_P(SandboxFlowTest, EscapeRestartsTheRunWhileDrivingAndFromThePause) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "driving");
        Drive();
        const float startZ = -30.0f; // the driver's place in the scene
        // The car must be past z = -10 first; otherwise finding it near -30 after Escape would
        // prove nothing.
        ASSERT_GT(Player()->Position().z, startZ + 20.0f);
        if (paused) {
            Pause();
        }
        // Ten frames give the scene time to load again and place the new car.
        Tap(Key::Escape, 10);
        EXPECT_NEAR(Player()->Position().z, startZ, 2.0f) << "a fresh car at the start";
        EXPECT_EQ(Events::GetGameState(), GameState::Start);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(HudShown(), Hud());
    }
}

TEST_P(SandboxFlowTest, AFlipPausedMidwayCompletesOnResume) {
    Drive();
    auto* ball = TheWorld->FindObjectOfType<VehicleBall>();
    ASSERT_NE(ball, nullptr);
    const int driving = engine::Layers::NameToLayer("Player");
    // Ten frames are enough to start the flip but not to land it, which the two asserts below
    // confirm before the pause.
    Tap(Key::F, 10);
    ASSERT_NE(ball->GetGameObject().Layer(), driving) << "the flip lifts the ball out of collisions";
    ASSERT_LT(engine::Time::TimeScale(), 1.0f) << "in slow motion";
    Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Time in which a flip that ignored the pause would have moved on.
    Seconds(2.0);
    EXPECT_NE(ball->GetGameObject().Layer(), driving) << "frozen while paused";

    Tap(Key::P);
    // Long enough for the rest of the flip, part of it in slow motion, and for time to return to
    // full speed.
    Seconds(5.0);
    EXPECT_EQ(ball->GetGameObject().Layer(), driving) << "the flip has landed";
    ASSERT_GT(Events::GetPlayerHealth(), 0.0f) << "a wreck would slow time again";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
}

TEST_P(SandboxFlowTest, ASteeringKeyLetGoDuringThePauseLeavesTheCarStraightOnResume) {
    Drive();
    auto* car = TheWorld->FindObjectOfType<ArcadeVehicleController>();
    ASSERT_NE(car, nullptr);
    Press(Key::Left);
    Frames(2);
    // Shows that the key was steering before the pause; without it the final 0 could mean that the
    // key was never heard.
    ASSERT_EQ(car->horizontalInput, -1.0f);
    Pause();
    Release(Key::Left);
    Frames(2);
    Tap(Key::P);
    Seconds(1.0);
    EXPECT_EQ(car->horizontalInput, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Hud, SandboxFlowTest, ::testing::Bool(), WithOrWithoutHud);
