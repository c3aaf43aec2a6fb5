/*
 * Loads whole development scenes from the assets and lets their scripted course drive the car for
 * a while, then looks at the driver, the log and the run report. Drive is the path the scene tests
 * share: it replaces the world, empties the static caches, seeds the random numbers, loads the
 * scene and returns the report as one string. Comparing two such strings shows whether a run can
 * be repeated. The key test loads a scene itself and feeds it key events to take the steering
 * over.
 */
#include "game/core/GameTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/SandboxDriver.h"
#include "game/vehicle/VehicleTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsComponents.h"

#include <gmock/gmock.h>

#include <string>

using namespace game;

namespace {

// The development scenes with the player's car, played headless as `heatrun --scene <Name> --headless`
// plays them.
class DrivingScenesTest : public GameTestWorld, public ::testing::WithParamInterface<const char*> {
protected:
    // The asset folder and the component types are process-wide and have to be set up before a
    // scene is loaded.
    DrivingScenesTest() {
        engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
        engine::RegisterEngineTypes();
        engine::RegisterPhysicsComponents();
        RegisterVehicleTypes();
    }
    // The report is static and outlives the world, so it is emptied for whichever test runs next.
    ~DrivingScenesTest() override { engine::RunReport::Clear(); }

    // The summary entries after `seconds` of the scripted course in a fresh world.
    std::string Drive(double seconds) {
        // The assignment destroys the previous world, so pointers taken from it are dead after
        // this. The caches and the report are cleared afterwards, which also drops what the old
        // world may have written on its way out.
        TheWorld = std::make_unique<engine::World>();
        // As in a fresh process: nothing loaded or pooled yet.
        Configs::Clear();
        ResourceLoader::ClearPool();
        engine::RunReport::Clear();
        // The same seed for every run; without it two runs could differ by chance alone.
        engine::Random::Seed(7);
        TheWorld->Service<engine::SceneManager>().LoadSceneAsync(GetParam());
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
    // The returned text is not needed here: the world and the report stay in place after the call
    // and are examined directly.
    Drive(20.0);
    auto* driver = TheWorld->FindObjectOfType<SandboxDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetGameState(), GameState::Start);
    EXPECT_THAT(driver->ObstaclesHit(), ::testing::Contains("Car"))
        << "the rows of parked cars span the field";
    const auto& entries = engine::RunReport::Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "car_position");
    // The third number allows no minus sign, so the car must not end behind z = 0.
    EXPECT_THAT(entries[0].second, ::testing::MatchesRegex(R"(\[-?[0-9.]+,-?[0-9.]+,[0-9.]+\])"));
    EXPECT_EQ(entries[1].first, "obstacles_hit");
    // The message looks for an empty list first, because front() on one would be undefined.
    EXPECT_FALSE(Logged.ContainsError(""))
        << (Logged.Texts(engine::LogLevel::Error).empty() ? ""
                                                          : Logged.Texts(engine::LogLevel::Error).front());
}

TEST_P(DrivingScenesTest, TwoRunsOfTheCourseEndInTheSamePlace) {
    const std::string first = Drive(20.0);
    const std::string second = Drive(20.0);
    // Two empty reports would be equal too, so the position has to be present before the
    // comparison means anything.
    EXPECT_THAT(first, ::testing::HasSubstr("car_position="));
    EXPECT_EQ(first, second);
}

// Each TEST_P above runs once per scene, and the name reaches Drive through GetParam.
INSTANTIATE_TEST_SUITE_P(Scenes, DrivingScenesTest, ::testing::Values("Sandbox", "DriveTest"));

namespace {

// Its tests use TEST_F and so have no parameter: calling Drive here would fail in GetParam, which
// is why the scene is loaded by name.
class SandboxKeysTest : public DrivingScenesTest {};

} // namespace

TEST_F(SandboxKeysTest, TheArrowKeysOrADTakeOverFromTheCourse) {
    // Bound to the current world's input system, so the world must not be replaced while it is in
    // use.
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Sandbox");
    Seconds(1.0);
    auto* car = TheWorld->FindObjectOfType<ArcadeVehicleController>();
    ASSERT_NE(car, nullptr);
    struct Step {
        engine::Key Key;
        bool Press;
        float Steering;
    };
    // Each press is followed by the release of the same key, so the steering has to return to 0
    // before the next key and no two keys overlap.
    const Step steps[] = {
        {engine::Key::Right, true, 1.0f}, {engine::Key::Right, false, 0.0f}, {engine::Key::A, true, -1.0f},
        {engine::Key::A, false, 0.0f},    {engine::Key::D, true, 1.0f},      {engine::Key::D, false, 0.0f},
        {engine::Key::Left, true, -1.0f}, {engine::Key::Left, false, 0.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(engine::EnumName(step.Key) + (step.Press ? " down" : " up"));
        keys.At(TheWorld->GetClock().FrameCount + 1, step.Press ? engine::InputEvent::KeyPressed(step.Key)
                                                                : engine::InputEvent::KeyReleased(step.Key));
        // The event arrives in the first frame; the second lets it reach the car whichever
        // component updates first.
        Frames(2);
        EXPECT_EQ(car->horizontalInput, step.Steering);
    }
    // No key is down any more, so a course that was still active would have time to steer again.
    Seconds(3.0);
    EXPECT_EQ(car->horizontalInput, 0.0f) << "the course no longer steers once the player has";
}
