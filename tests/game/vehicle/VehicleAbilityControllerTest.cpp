/*
 * Follows the Flip ability from its triggers, both steering controls held or the F key, through
 * the slow motion and the leap to the recharge. The spy records the calls that the ability sends
 * out, with their real time, and the tests compare their order, their number and the time between
 * them. A Flip lasts two seconds and its recharge five, so waits of more than seven seconds mean
 * that the ability is ready again. Requests that come sooner, or while the game is not running,
 * have to be ignored.
 */
#include "game/vehicle/VehicleHubSpy.h"
#include "game/vehicle/VehicleTestWorld.h"

#include "game/core/ScoresController.h"
#include "game/vehicle/VehicleAbilityController.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rotation.h"

#include <gmock/gmock.h>

using namespace game;

namespace {

class VehicleAbilityControllerTest : public VehicleTestWorld {
protected:
    // The slow motion and the car exist before the game start is raised, so both can react to it.
    // After a second of driving the log is emptied, leaving only the calls a test causes itself.
    VehicleAbilityControllerTest() {
        SlowMotion();
        Car = PlayerCar();
        Ability = Car.Body->GetComponent<VehicleAbilityController>();
        Flip = &Car.Body->GetTransform().Find("Flip")->GetGameObject().GetTransform();
        Events::DoFireGameStart();
        Seconds(1.0);
        Spy.Log.clear();
    }

    // One control alone is not enough: the ability's button goes down once the second is held too.
    void PressBoth() {
        Events::RightButtonDown(true);
        Events::LeftButtonDown(true);
    }
    // Letting go is a change of the button as well and starts a Flip if the ability is ready, so
    // tests that want no second Flip release during the motion or the recharge.
    void ReleaseBoth() {
        Events::LeftButtonDown(false);
        Events::RightButtonDown(false);
    }
    std::string BallLayer() const { return engine::Layers::LayerToName(Car.Ball->Layer()); }
    // Real time from the first call with `from` to the first with `to`.
    double Between(const std::string& from, const std::string& to) const {
        const auto* a = Spy.Find(from);
        const auto* b = Spy.Find(to);
        EXPECT_TRUE(a && b) << from << " -> " << to;
        // EXPECT_TRUE does not leave the function, so missing calls still need a value here; -1
        // cannot be mistaken for a real duration. Only the first match counts, so clear the log
        // before timing another Flip.
        return a && b ? b->RealTime - a->RealTime : -1.0;
    }

    // These must match the spy's text letter for letter; they mark the start of the motion, its
    // end and the end of the recharge.
    static constexpr const char* kFlip = "ActivateAbility Flip 0.5 true";
    static constexpr const char* kEnd = "DeactivateAbility Flip";
    static constexpr const char* kReady = "CompleteRechargeAbility Flip 0.5 true";

    VehicleHubSpy Spy;
    TestCar Car;
    VehicleAbilityController* Ability = nullptr;
    engine::Transform* Flip = nullptr;
};

} // namespace

TEST_F(VehicleAbilityControllerTest, HoldingBothControlsFlipsOnceAndRechargesForFiveSecondsOfRealTime) {
    PressBoth();
    Frames(2);
    // ElementsAre checks the order and also that nothing else was sent.
    EXPECT_THAT(Spy.Texts(), ::testing::ElementsAre("AbilityButtonDown true", "ActivateSlomo 1 0.25", kFlip,
                                                    "StartRechargeAbility Flip 0.5 true"));
    Events::LeftButtonDown(false); // a change of the button during the Flip
    Seconds(3.0);
    Events::RightButtonDown(false);
    Seconds(5.0);
    EXPECT_EQ(Spy.Count("ActivateSlomo 1 0.25"), 1);
    // Either end of the interval may be noticed up to a frame late, hence two frames of tolerance.
    EXPECT_NEAR(Between("ActivateSlomo 1 0.25", kEnd), 2.0, 2 * kFrame) << "the slow motion's two halves";
    EXPECT_NEAR(Between(kEnd, kReady), 5.0, 2 * kFrame);
    EXPECT_FALSE(Ability->IsActivated());

    Spy.Log.clear();
    PressBoth();
    Frames(2);
    EXPECT_EQ(Spy.Count(kFlip), 1) << "ready again after the recharge";
}

TEST_F(VehicleAbilityControllerTest, ReleasingTheControlsAfterTheRechargeIsAlsoAPress) {
    PressBoth();
    // Both controls are still held when the seven seconds are over, so the release below is the
    // only new event.
    Seconds(7.5);
    Spy.Log.clear();
    Events::LeftButtonDown(false);
    Frames(2);
    EXPECT_EQ(Spy.Count(kFlip), 1);
}

TEST_F(VehicleAbilityControllerTest, TheFKeyFlipsTheCarWhenReady) {
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    const std::int64_t now = TheWorld->GetClock().FrameCount;
    keys.Tap(engine::Key::F, now + 1);
    keys.Tap(engine::Key::F, now + 30); // while the first one runs
    Seconds(1.0);
    EXPECT_EQ(Spy.Count(kFlip), 1);
}

TEST_F(VehicleAbilityControllerTest, TheCarIgnoresCollisionsForTheFirstHalfOfTheMotionOnly) {
    EXPECT_EQ(BallLayer(), "Player");
    Ability->ActivateAbility();
    bool sawIgnoring = false;
    // The frame limit ends the loop if the motion never finishes, so the test fails instead of
    // hanging.
    for (int frame = 0; frame < 200 && Spy.Count(kEnd) == 0; ++frame) {
        Frames(1);
        const float elapsed = Ability->Elapsed();
        // Zero means that the motion is not under way, so the layer is not judged on that frame.
        if (elapsed > 0.0f) {
            SCOPED_TRACE(elapsed);
            EXPECT_EQ(BallLayer(), elapsed < 0.5f ? "Ignore Collision" : "Player");
            sawIgnoring |= elapsed < 0.5f;
        }
    }
    // Guards against a loop that never saw the first half and so checked only the normal layer.
    EXPECT_TRUE(sawIgnoring);
    EXPECT_EQ(BallLayer(), "Player");
}

TEST_F(VehicleAbilityControllerTest, TheBodyLeapsRollsOnceAndLandsUpright) {
    Ability->ActivateAbility();
    float highest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        // The height is sampled once per frame and can miss the exact peak, so the comparison
        // below allows 0.5.
        highest = std::max(highest, Flip->LocalPosition().y);
    }
    EXPECT_NEAR(highest, VehicleAbilityController::kFlipHeight, 0.5f);
    EXPECT_NEAR(Flip->LocalPosition().y, 0.0f, 1e-3f);
    // A full turn ends at the rotation it began with, so landing upright means being back at
    // identity.
    EXPECT_LT(engine::Angle(Flip->LocalRotation(), engine::kIdentityRotation), 0.5f);
    EXPECT_GT(Car.GroundSpeed(), 15.0f) << "the car drove on underneath";
}

TEST_F(VehicleAbilityControllerTest, EachFlipCountsOnceForTheRun) {
    auto& scores = Create("Scores").AddComponent<ScoresController>();
    // The scores component was added after the fixture had raised its game start, so the start is
    // raised again for it.
    Events::DoFireGameStart();
    for (int flip = 0; flip < 3; ++flip) {
        PressBoth();
        Seconds(1.0);
        ReleaseBoth();
        // One round takes 1 + 6.5 = 7.5 seconds, just over the seven of a Flip and its recharge,
        // so the next press finds the ability ready. The release falls within the motion and is
        // ignored.
        Seconds(6.5);
    }
    EXPECT_EQ(scores.GetFlips(), 3);
}

TEST_F(VehicleAbilityControllerTest, TheRechargeRunsOnRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.1f, 0.0f}) {
        SCOPED_TRACE(scale);
        Spy.Log.clear();
        Ability->ActivateAbility();
        while (Spy.Count(kEnd) == 0) {
            Frames(1);
        }
        // Changed only once the motion has ended, so that just the recharge runs at this scale. At
        // 0 game time stands still and the recharge must still take five seconds.
        engine::Time::SetTimeScale(scale);
        Seconds(5.1);
        // Back to normal, or the next pass would start its Flip at the wrong scale, and after 0 it
        // would not move at all.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_NEAR(Between(kEnd, kReady), 5.0, 2 * kFrame);
    }
}

TEST_F(VehicleAbilityControllerTest, PausingFreezesTheMotionAndResumingContinuesIt) {
    Ability->ActivateAbility();
    Seconds(0.6);
    Events::DoFireGamePause();
    const float height = Flip->LocalPosition().y;
    const float elapsed = Ability->Elapsed();
    // The pause has to catch the body in the air; on the ground a frozen height would prove
    // nothing.
    ASSERT_GT(height, 1.0f);
    Seconds(3.0);
    // Compared exactly, since even a tiny step per frame would mean that the motion is still
    // running.
    EXPECT_EQ(Flip->LocalPosition().y, height);
    EXPECT_EQ(Ability->Elapsed(), elapsed);
    Events::DoFireGameResume();
    Seconds(3.0);
    EXPECT_NEAR(Flip->LocalPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(Spy.Count(kEnd), 1);
}

TEST_F(VehicleAbilityControllerTest, RequestsWhileAFlipIsStartingAreIgnored) {
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    keys.Tap(engine::Key::F, TheWorld->GetClock().FrameCount + 1);
    // Three requests fall together: these two events now and the key on the next frame. Only one
    // may get through.
    Events::AbilityButtonDown(true);
    Events::AbilityButtonDown(false);
    Frames(2);
    EXPECT_EQ(Spy.Count("ActivateSlomo 1 0.25"), 1);
    EXPECT_EQ(Spy.Count(kFlip), 1);
    Seconds(8.0);
    EXPECT_NEAR(Flip->LocalPosition().y, 0.0f, 1e-3f) << "the body is back on the ball";
    // A second Flip shows that the refused requests did not shift the place the body returns to.
    Ability->ActivateAbility();
    Seconds(3.0);
    EXPECT_EQ(Spy.Count(kFlip), 2);
    EXPECT_NEAR(Flip->LocalPosition().y, 0.0f, 1e-3f) << "and comes back after a later Flip too";
}

TEST_F(VehicleAbilityControllerTest, NoFlipStartsWhilePausedInTheMenusOrWrecked) {
    struct Case {
        const char* Name;
        GameState State;
        bool Wrecked;
    };
    const Case cases[] = {
        {"paused", GameState::Pause, false},
        {"in the menus", GameState::None, false},
        {"after the loss", GameState::Over, false},
        {"wrecking, before the loss", GameState::Start, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The new world takes the old car with it, so Car, Ability and Flip are all fetched again.
        NewWorld();
        SlowMotion();
        Car = PlayerCar();
        Ability = Car.Body->GetComponent<VehicleAbilityController>();
        Flip = &Car.Body->GetTransform().Find("Flip")->GetGameObject().GetTransform();
        // The previous case left its own state behind, and the game has to be running while this
        // car starts.
        State = GameState::Start;
        Events::DoFireGameStart();
        Seconds(0.5);
        // In this case the state stays Start, so the damage alone has to prevent the Flip.
        if (c.Wrecked) {
            Events::DealDamage(500.0f);
        }
        State = c.State;
        Spy.Log.clear();
        engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
        keys.Tap(engine::Key::F, TheWorld->GetClock().FrameCount + 1);
        // Both triggers are tried, the key and the controls, and neither may start anything.
        PressBoth();
        Seconds(0.5);
        ReleaseBoth();
        Seconds(0.5);
        EXPECT_EQ(Spy.Count(kFlip), 0);
        EXPECT_EQ(Spy.Count("ActivateSlomo 1 0.25"), 0);
        EXPECT_EQ(Flip->LocalPosition().y, 0.0f);
        EXPECT_EQ(BallLayer(), "Player");
    }
}

TEST_F(VehicleAbilityControllerTest, AFlipLandsWhateverPausesAndResumesComeDuringIt) {
    // Each order ends with a resume, so the motion is free to finish in the three seconds that
    // follow.
    const std::vector<std::vector<bool>> orders = {
        {true, false},       // pause, resume
        {true, true, false}, // the pause raised twice
        {false},             // a resume with no pause before it
        {false, true, false},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        // All passes share one car, so this wait lets the recharge of the previous pass run out.
        Seconds(8.0); // ready again
        Ability->ActivateAbility();
        Seconds(0.3);
        for (bool pause : order) {
            pause ? Events::DoFireGamePause() : Events::DoFireGameResume();
            Seconds(0.3);
        }
        Seconds(3.0);
        EXPECT_NEAR(Flip->LocalPosition().y, 0.0f, 1e-3f);
        EXPECT_EQ(BallLayer(), "Player");
    }
}
