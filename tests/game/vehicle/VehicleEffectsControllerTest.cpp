/*
 * Raises hub events and drives a built car into blocks, then checks what the player sees and
 * hears: smoke stages, dust, skid marks, sounds, the explosion, the freeze and the lost game. The
 * fixture puts the configuration in place, builds the car and starts the run, so a test begins
 * with a moving car at full armour and health and an empty spy log. From there, tests step frames
 * until the log or the scene shows the expected change. Some delays are measured in game time and
 * others in real time, because a wreck slows the game clock.
 */
#include "game/vehicle/VehicleHubSpy.h"
#include "game/vehicle/VehicleTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/DamageConfig.h"
#include "game/data/LevelsConfig.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/VehicleAbilityController.h"
#include "game/vehicle/VehicleEffectsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/HighlightManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <memory>

using namespace game;
using ::testing::HasSubstr;

namespace {

// Destructible rocks and cars, solid buildings; trees are tagged on the car but missing here.
std::shared_ptr<DamageConfig> Damage() {
    auto config = std::make_shared<DamageConfig>();
    // The Car entry's 25 is the damage the drive-through test expects on the hub. The Building's
    // 40 does not show up there: hitting that solid obstacle is expected to deal 999.
    config->Obstacles = {
        {Obstacle::Rock, 25, true}, {Obstacle::Car, 25, true}, {Obstacle::Building, 40, false}};
    return config;
}

class VehicleEffectsControllerTest : public VehicleTestWorld {
protected:
    // Damage settings and slow motion are in place before the car is built, and the run starts
    // only once the car exists to hear it. The log is cleared last, so what building and starting
    // raised does not count in a test.
    VehicleEffectsControllerTest() {
        Configs::DamageConfig = Damage();
        SlowMotion();
        Car = PlayerCar();
        Effects = Car.Body->GetComponent<VehicleEffectsController>();
        Events::DoFireGameStart();
        Frames(2);
        Spy.Log.clear();
    }

    // The path starts at the car's body and must exist, since the result of Find is used
    // unchecked.
    bool Active(const char* path) const {
        return Car.Body->GetTransform().Find(path)->GetGameObject().ActiveSelf();
    }
    // The smoke stages shown, as "white dark fire" with "-" for a hidden one.
    std::string Smoke() const {
        return std::string(Active("Flip/Mesh/White") ? "white" : "-") +
               (Active("Flip/Mesh/Dark") ? " dark" : " -") + (Active("Flip/Mesh/Fire") ? " fire" : " -");
    }
    engine::ParticleSystem& Dust() const {
        return *Car.Body->GetTransform().Find("Dust")->GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    // Explosions go under the car's parent, so they stay where they went off.
    int Explosions() const {
        // Counts only direct children of the car's root with this exact name; its other children
        // add 0.
        int count = 0;
        for (engine::Transform* child : Car.Root->GetTransform().Children()) {
            count += child->GetGameObject().Name() == "Explosion" ? 1 : 0;
        }
        return count;
    }
    // A block on the road ahead of the car.
    engine::GameObject& Ahead(const std::string& tag, float z = 25.0f) {
        return Block(tag, {0.0f, 1.0f, z}, {4.0f, 2.0f, 1.0f});
    }

    // As a member it subscribes before the constructor body builds the car. That is why the log
    // shows a DealDamage ahead of the armour and health updates it causes.
    VehicleHubSpy Spy;
    TestCar Car;
    VehicleEffectsController* Effects = nullptr;
};

} // namespace

// The steps share one car, so each starts from the smoke the last one left. Health 100 less 40
// gives 60 and dark smoke; 60 less 30 gives 30 and fire; armour 100 less 1 clears everything.
TEST_F(VehicleEffectsControllerTest, DamageSmokeDarkensAndCatchesFireAsTheCarIsHurt) {
    struct Step {
        const char* Hit;
        float Armour, Health, Damage;
        std::string Smoke;
    };
    const Step steps[] = {
        {"armour soaks it", 100, 100, 50, "- - -"},
        {"little armour left", 10, 100, 5, "white - -"},
        {"health 60", 0, 100, 40, "- dark -"},
        {"health 30", 0, 60, 30, "- - fire"},
        {"back to full armour and health", 100, 100, 1, "- - -"},
        {"straight from white smoke to fire keeps the white", 10, 100, 5, "white - -"},
        {"", 0, 100, 80, "white - fire"},
        {"a wreck changes nothing", 0, 20, 50, "white - fire"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Hit);
        // The step without a name skips the reset and hits the car as the step before left it,
        // with armour 5 and health 100. Of the 80 damage, armour takes 5 and health 75, leaving
        // 25: fire joins the white smoke without passing through dark.
        if (*step.Hit) {
            // The hub only offers increases, so the difference to the wanted value is sent, which
            // may be negative: from armour 5 to 0 it is -5.
            Events::IncreaseArmour(step.Armour - Events::GetPlayerArmour());
            Events::IncreaseHealth(step.Health - Events::GetPlayerHealth());
        }
        Events::DealDamage(step.Damage);
        EXPECT_EQ(Smoke(), step.Smoke);
    }
}

TEST_F(VehicleEffectsControllerTest, ADestructibleObstacleIsDrivenThroughAndVanishesAtOnce) {
    engine::GameObject& car = Ahead("Car");
    auto* body = &car.AddComponent<engine::Rigidbody>();
    // Ends at the first logged call, or at z 40 if the car met nothing, so a missed hit fails the
    // checks below instead of looping on.
    while (Spy.Log.empty() && Car.Position().z < 40.0f) {
        Frames(1);
    }
    EXPECT_THAT(Spy.Texts(), ::testing::ElementsAre("DealDamage 25", "UpdateArmour 75"));
    EXPECT_FALSE(car.ActiveSelf());
    EXPECT_FALSE(car.GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(Explosions(), 1);
    Seconds(1.0);
    EXPECT_GT(Car.Position().z, 30.0f) << "the car went on through";
    Seconds(3.0);
    EXPECT_EQ(Explosions(), 0) << "the explosion is gone 3 s later";
}

TEST_F(VehicleEffectsControllerTest, ASolidObstacleStopsAndWrecksTheCar) {
    engine::GameObject& wall = Ahead("Building");
    while (Spy.Log.empty() && Car.Position().z < 40.0f) {
        Frames(1);
    }
    // 999 is more than the 100 armour and 100 health together, so both drop to 0 in one hit and
    // the wreck then asks for slow motion.
    EXPECT_THAT(Spy.Texts(), ::testing::ElementsAre("DealDamage 999", "UpdateArmour 0", "UpdateHealth 0",
                                                    "ActivateSlomo 3 3"));
    EXPECT_LT(Car.Position().z, 25.0f) << "stopped against it";
    // A fatal hit keeps the obstacle for one second of game time, which the wreck's slow motion stretches.
    const double hitAt = engine::Time::SinceStart();
    // Stops 0.05 s short of the full second, which leaves room for the length of a frame.
    while (engine::Time::SinceStart() - hitAt < 0.95) {
        Frames(1);
        ASSERT_TRUE(wall.ActiveSelf());
    }
    Seconds(0.2);
    EXPECT_FALSE(wall.ActiveSelf());
}

// Tree draws a warning because the damage settings have no entry for it, while the other two tags
// pass silently. In all three cases the block stays whole and nothing reaches the hub.
TEST_F(VehicleEffectsControllerTest, ContactsWithTagsItDoesNotKnowAreIgnored) {
    struct Case {
        const char* Tag;
        bool Warned;
    };
    for (const Case& c : {Case{"Tree", true}, Case{"Mountain", false}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.Tag);
        Logged.Clear();
        // Placed 8 ahead of wherever the car is by now, as the earlier cases have moved it on.
        engine::GameObject& block = Ahead(c.Tag, Car.Position().z + 8.0f);
        Seconds(1.0);
        EXPECT_TRUE(Spy.Log.empty());
        EXPECT_TRUE(block.ActiveSelf());
        EXPECT_TRUE(block.GetComponent<engine::BoxCollider>()->Enabled());
        const std::vector<std::string> warnings = Logged.Texts(engine::LogLevel::Warning);
        EXPECT_EQ(!warnings.empty(), c.Warned);
        if (!warnings.empty()) {
            EXPECT_THAT(warnings.front(), HasSubstr("DamageConfig has no obstacle \"Tree\""));
        }
        // Removed at once, so the next case meets only its own block.
        TheWorld->DestroyImmediate(block);
    }
}

TEST_F(VehicleEffectsControllerTest, TheWreckCapturesTheScreenFreezesExplodesAndLosesInSlowMotion) {
    // Both clocks are noted: the screenshot and the explosion are timed in game time, the lost
    // game in real time.
    const double wreckedAt = engine::Time::SinceStart();
    const double wreckedAtReal = engine::Time::UnscaledSinceStart();
    Events::DealDamage(999);
    // The hit itself must not take the picture, but highlighting is already off when the event
    // returns.
    EXPECT_EQ(Spy.Find("TakeScreenshot"), nullptr);
    EXPECT_FALSE(engine::HighlightManager::Instance().Enabled());

    while (!Spy.Find("TakeScreenshot")) {
        Frames(1);
    }
    EXPECT_NEAR(Spy.Find("TakeScreenshot")->GameTime - wreckedAt, VehicleEffectsController::kCaptureDelay,
                0.02);
    EXPECT_TRUE(Car.CarBody().IsKinematic());
    EXPECT_FALSE(Car.Controller->Enabled());
    // Taken once the screenshot has been requested and the body is kinematic, so any later
    // movement up to the explosion shows as a distance.
    const engine::Vector3 frozen = Car.Position();

    while (Explosions() == 0) {
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::SinceStart() - wreckedAt, 1.1, 0.02);
    EXPECT_FALSE(Car.Mesh->ActiveSelf());
    EXPECT_FALSE(Dust().IsPlaying());
    EXPECT_LT(glm::length(Car.Position() - frozen), 1e-3f) << "the car froze where it was";

    while (!Spy.Find("GameLose")) {
        Frames(1);
    }
    EXPECT_NEAR(Spy.Find("GameLose")->RealTime - wreckedAtReal, 6.0, 2 * kFrame);
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
}

TEST_F(VehicleEffectsControllerTest, AContinueUndoesTheWreckButKeepsTheSmoke) {
    // Armour takes 100 of the 170 and health the other 70, which leaves 30: fire without the white
    // or dark stage. The next 100 wrecks the car.
    Events::DealDamage(170); // fire first
    Events::DealDamage(100);
    // Longer than the 6 s of real time between wreck and lost game, so the continue comes after
    // the loss.
    Seconds(6.5);
    ASSERT_TRUE(Spy.Find("GameLose"));
    Events::DoFireGameContinueRewarded();
    EXPECT_TRUE(Car.Mesh->ActiveSelf());
    EXPECT_TRUE(Car.Controller->Enabled());
    EXPECT_FALSE(Car.CarBody().IsKinematic());
    EXPECT_TRUE(Dust().IsPlaying());
    EXPECT_EQ(Smoke(), "- - fire");
    const float z = Car.Position().z;
    Seconds(1.0);
    EXPECT_GT(Car.Position().z, z + 5.0f) << "it drives again";
}

TEST_F(VehicleEffectsControllerTest, DustIsThrownUpWhileDriftingAndStopsForAFlip) {
    auto* player = static_cast<ArcadeVehicleController*>(Car.Controller);
    Seconds(2.0);
    EXPECT_FALSE(Dust().IsPlaying());
    bool drifted = false;
    for (int frame = 0; frame < 120; ++frame) {
        player->horizontalInput = 1.0f;
        Frames(1);
        // Compared on each frame, so dust that starts late or lingers after the slide fails as
        // well.
        EXPECT_EQ(Dust().IsPlaying(), Effects->IsDrifting());
        drifted |= Effects->IsDrifting();
    }
    // Without this the loop would also pass for a car that never slid, with both sides false
    // throughout.
    EXPECT_TRUE(drifted);
    // No frame runs between these events and their checks, so the dust has to answer the events
    // themselves.
    Events::ActivateAbility(AbilityData(Ability::Flip, 0.5f, true));
    EXPECT_FALSE(Dust().IsPlaying());
    Events::DeactivateAbility(Ability::Flip);
    EXPECT_TRUE(Dust().IsPlaying());
}

TEST_F(VehicleEffectsControllerTest, TheDustTakesTheCurrentLevelsSmokeColour) {
    auto levels = std::make_shared<LevelsConfig>();
    LevelData level;
    level.LevelPrefab.ResourcePath = "Levels/Canyon";
    level.SmokeColor = engine::Color{0.8f, 0.5f, 0.3f, 1.0f};
    level.LevelState = LevelState::Selected;
    levels->Levels.push_back(level);
    levels->Initialize();
    // The fixture's car was built before these levels were set, so a second car is built to pick
    // up the colour, 10 to the side of the first.
    Configs::LevelsConfig = levels;
    TestCar second = PlayerCar({10, 0, 0});
    Frames(1);
    auto& dust =
        *second.Body->GetTransform().Find("Dust")->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(dust.StartColor, level.SmokeColor);
}

TEST_F(VehicleEffectsControllerTest, AWreckInTheMiddleOfADriftStopsTheDriftEffectsAndTheEngine) {
    auto& engineSound =
        *Car.Body->GetTransform().Find("Engine")->GetGameObject().GetComponent<engine::AudioSource>();
    auto& skidSound =
        *Car.Body->GetTransform().Find("Skid")->GetGameObject().GetComponent<engine::AudioSource>();
    engine::GameObject& skid = Car.Body->GetTransform().Find("SkidMark")->GetGameObject();
    // The engine source gets a clip and is started by hand, so that its stopping and starting
    // again can be observed.
    engineSound.Clip = engine::audio_test::ToneClip(1.0f, 110.0f, true);
    engineSound.Play();
    ASSERT_TRUE(engineSound.IsPlaying());
    Seconds(2.0);
    Events::RightButtonDown(true);
    // True only when dust, skid trail and skid sound are all on in the same frame, so the wreck
    // has all three to stop. The asserts after the loop tell which one was missing.
    auto drifting = [&] {
        return Dust().IsPlaying() && skid.GetComponent<engine::TrailRenderer>()->Emitting && !skidSound.Mute;
    };
    for (int frame = 0; frame < 300 && !drifting(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(Dust().IsPlaying());
    ASSERT_TRUE(skid.GetComponent<engine::TrailRenderer>()->Emitting);
    ASSERT_FALSE(skidSound.Mute);

    Events::DealDamage(500.0f);
    Seconds(3.0); // of real time: the car has frozen and blown up in the slow motion
    EXPECT_TRUE(Car.CarBody().IsKinematic());
    EXPECT_FALSE(Effects->IsDrifting());
    EXPECT_FALSE(Dust().IsPlaying());
    EXPECT_FALSE(skid.GetComponent<engine::TrailRenderer>()->Emitting);
    EXPECT_FALSE(skid.GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(skidSound.Mute);
    EXPECT_FALSE(engineSound.IsPlaying());

    // With the 3 s above this makes 7 s, past the 6 s at which the game is lost.
    Seconds(4.0);
    Events::DoFireGameContinueRewarded();
    Frames(1);
    EXPECT_TRUE(engineSound.IsPlaying()) << "a continued car starts its engine again";
}

// Parts of the car may be destroyed while the rest goes on; what is gone reads as missing.
TEST_F(VehicleEffectsControllerTest, ACarWhoseDrivingControllerIsDestroyedStillRunsItsOtherParts) {
    // Car.Controller is not touched after this. The events below go to the parts that remain, and
    // 8 s covers the whole wreck; the test passes if nothing fails on the way and both queries
    // answer false.
    TheWorld->Destroy(*Car.Controller);
    Frames(1);
    Events::RightButtonDown(true);
    Events::LeftButtonDown(true);
    Frames(3);
    Events::DoFireGameLose();
    Events::DoFireGameContinueRewarded();
    Events::DealDamage(500.0f);
    Seconds(8.0);
    EXPECT_FALSE(Effects->IsDrifting());
    EXPECT_FALSE(Effects->IsGrounded());
}
