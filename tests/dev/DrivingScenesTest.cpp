/*
 * Plays the development scenes in a test world, with the scripted course or with pressed keys, and
 * checks where the car ends up, what it hits and what it hears. Each test starts with Open from
 * SandboxWorld, which builds a new world, clears the shared state and seeds the random numbers.
 * Tests then advance time through Frames and Seconds and look at the car through Player(). The
 * scene tests run once for each scene name, the key tests once with the HUD and once without.
 */
#include "SandboxWorld.h"

#include "dev/SandboxDriver.h"
#include "game/core/Events.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/VehicleBall.h"

#include "engine/core/Layers.h"
#include "engine/core/RunReport.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>

using namespace game;

namespace {

// The development scenes with the player's car, played headless as `heatrun --scene <Name> --headless`
// plays them.
class DrivingScenesTest : public SandboxWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // The summary entries after `seconds` of the scripted course in a fresh world.
    std::string Drive(double seconds) {
        // Open also clears the run report, so the line built below holds this run's entries alone,
        // each as "key=value " in report order. Comparing two such strings therefore compares the
        // car's position and the obstacles it hit.
        Open(GetParam());
        Seconds(seconds);
        std::string line;
        for (const auto& [key, value] : engine::RunReport::Entries()) {
            line += key + "=" + value + " ";
        }
        return line;
    }
};

} // namespace

TEST_P(DrivingScenesTest, TheScriptedCourseDrivesTheSelectedCarThroughObstacles) {
    Drive(20.0);
    auto* driver = TheWorld->FindObjectOfType<dev::SandboxDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_THAT(driver->ObstaclesHit(), ::testing::Contains("Car"))
        << "the rows of parked cars span the field";
    EXPECT_GT(Events::GetPlayerHealth(), 0.0f) << "the course keeps clear of the houses";
    const auto& entries = engine::RunReport::Entries();
    // An ASSERT, since the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "car_position");
    // The pattern allows a minus sign on the first two numbers but not on the third, so the course
    // must have ended at a third coordinate of zero or more.
    EXPECT_THAT(entries[0].second, ::testing::MatchesRegex(R"(\[-?[0-9.]+,-?[0-9.]+,[0-9.]+\])"));
    EXPECT_EQ(entries[1].first, "obstacles_hit");
    EXPECT_FALSE(Logged.ContainsError(""))
        << (Logged.Texts(engine::LogLevel::Error).empty() ? ""
                                                          : Logged.Texts(engine::LogLevel::Error).front());
}

TEST_P(DrivingScenesTest, TwoRunsOfTheCourseEndInTheSamePlace) {
    const std::string first = Drive(20.0);
    const std::string second = Drive(20.0);
    EXPECT_THAT(first, ::testing::HasSubstr("car_position="));
    EXPECT_EQ(first, second);
}

// Two minutes of the course, restarts included, never sink the car into the ground or drop it far.
TEST_P(DrivingScenesTest, TheCarStaysOnTheGroundForTwoMinutesOfTheCourse) {
    Open(GetParam());
    // Starts at the largest float so that the first height read replaces it. If no car ever
    // appeared it would stay there, which is why the check for a player comes before the heights
    // are judged.
    float lowest = std::numeric_limits<float>::max();
    // 120 seconds at 60 frames each, 7200 in all, looked at one by one so that a short dip between
    // two restarts is not missed.
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Frames(1);
        // There may be no car while a restart loads the scene again, so such frames are skipped.
        if (const engine::Transform* car = Player()) {
            lowest = std::min(lowest, car->Position().y);
        }
    }
    ASSERT_NE(Player(), nullptr);
    // The driver restarts the run only once the car has fallen by kFallDepth, so a fall may reach
    // that depth; the extra 1 allows for the last frame's movement.
    EXPECT_GT(lowest, -(dev::SandboxDriver::kFallDepth + 1.0f));
    EXPECT_NEAR(Player()->Position().y, 0.5f, 1.0f)
        << "at rest on the ground, the car's origin is its ball's centre";
}

TEST_P(DrivingScenesTest, ACarPastTheEdgeOfTheGroundFallsAndTheRunStartsAgain) {
    Open(GetParam());
    Seconds(2.0);
    auto* ball = TheWorld->FindObjectOfType<VehicleBall>();
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Copied before the fall, because the restart loads the scene again and the driver found here
    // may go with it.
    const engine::Vector3 start = TheWorld->FindObjectOfType<dev::SandboxDriver>()->GetTransform().Position();
    body->SetPosition({1100.0f, 0.5f, start.z}); // beyond the ground of either scene
    const std::string fell = "Sandbox: the car fell off the ground; the run starts again";
    Frames(2);
    EXPECT_FALSE(Logged.Contains(fell)) << "off the ground but not yet fallen";
    // Waits at most 3 * 60 = 180 frames and stops as soon as the restart is logged, so the half
    // second below is counted from the restart.
    for (int frame = 0; frame < 3 * 60 && !Logged.Contains(fell); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Logged.Contains(fell));
    Seconds(0.5); // the scene loads again and places a fresh car
    ASSERT_NE(Player(), nullptr);
    EXPECT_LT(glm::length(Player()->Position() - start), 20.0f) << "a fresh car at the start";
    EXPECT_NEAR(Player()->Position().y, 0.5f, 1.0f);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
}

// The flip passes over obstacles because its ball moves to a layer that ignores this one.
TEST_P(DrivingScenesTest, EveryObstacleIsOnTheObstacleLayer) {
    Open(GetParam());
    Frames(2);
    const int obstacleLayer = engine::Layers::NameToLayer("Obstacle");
    int obstacles = 0;
    // The enum's values are used as the numbers 0 to Count() - 1, and each value's name is also
    // the tag its objects carry, so a new kind of obstacle is covered without a change here.
    for (int kind = 0; kind < EnumNames(Obstacle{}).Count(); ++kind) {
        const std::string tag = engine::EnumName(static_cast<Obstacle>(kind));
        for (const engine::GameObject* object : TheWorld->FindGameObjectsWithTag(tag)) {
            // Tagged objects without a collider cannot be hit, so their layer does not matter.
            if (object->GetComponent<engine::Collider>()) {
                ++obstacles;
                EXPECT_EQ(object->Layer(), obstacleLayer) << object->Name() << " tagged " << tag;
            }
        }
    }
    // Without a minimum the test would pass on a scene where no tag matched and the loop checked
    // nothing.
    EXPECT_GT(obstacles, 50);
}

INSTANTIATE_TEST_SUITE_P(Scenes, DrivingScenesTest, ::testing::Values("Sandbox", "DriveTest"));

namespace {

// What the car hears of its steering controls, in order ("Left down", "Left up").
class SteeringSpy {
public:
    std::vector<std::string> Heard;

    SteeringSpy() { Listen(true); }
    ~SteeringSpy() { Listen(false); }
    SteeringSpy(const SteeringSpy&) = delete;
    SteeringSpy& operator=(const SteeringSpy&) = delete;

private:
    void Left(bool down) { Heard.push_back(down ? "Left down" : "Left up"); }
    void Right(bool down) { Heard.push_back(down ? "Right down" : "Right up"); }
    void Listen(bool add) {
        Events::OnLeftButtonDown.SetSubscribed({this, &SteeringSpy::Left}, add);
        Events::OnRightButtonDown.SetSubscribed({this, &SteeringSpy::Right}, add);
    }
};

// With the HUD over the scene (`--hud`) its desktop controls read the keys; without it the driver does.
class SandboxKeysTest : public SandboxWorld, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_P(SandboxKeysTest, EachKeyPressRaisesOneSteeringEventAndTakesOverFromTheCourse) {
    Open("Sandbox", GetParam());
    Seconds(1.5); // the car is placed and the HUD has come in; the course holds nothing yet
    auto* car = TheWorld->FindObjectOfType<ArcadeVehicleController>();
    ASSERT_NE(car, nullptr);
    struct Step {
        engine::Key Key;
        bool Press;
        const char* Heard;
        float Steering;
    };
    const Step steps[] = {
        {engine::Key::Right, true, "Right down", 1.0f}, {engine::Key::Right, false, "Right up", 0.0f},
        {engine::Key::A, true, "Left down", -1.0f},     {engine::Key::A, false, "Left up", 0.0f},
        {engine::Key::D, true, "Right down", 1.0f},     {engine::Key::D, false, "Right up", 0.0f},
        {engine::Key::Left, true, "Left down", -1.0f},  {engine::Key::Left, false, "Left up", 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(engine::EnumName(step.Key) + (step.Press ? " down" : " up"));
        // A new spy for each step, so Heard holds this step's events alone.
        SteeringSpy spy;
        // Press and Release already run one frame, and Frames(1) adds another, so an event
        // repeated while the key stays down would show up as a second entry.
        step.Press ? Press(step.Key) : Release(step.Key);
        Frames(1);
        EXPECT_EQ(spy.Heard, std::vector<std::string>{step.Heard});
        EXPECT_EQ(car->horizontalInput, step.Steering);
    }
    SteeringSpy later;
    // With the 1.5 seconds above and two frames for each of the eight steps, this reaches about
    // 4.8 seconds, time enough for the course to have made its first turn had it still been
    // steering.
    Seconds(3.0);
    EXPECT_TRUE(later.Heard.empty()) << "the course no longer steers once the player has";
    EXPECT_EQ(car->horizontalInput, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Hud, SandboxKeysTest, ::testing::Bool(), WithOrWithoutHud);
