/*
 * Drives the pursuer's steering and the tyre marks of both kinds of car against hand-computed
 * numbers. The steering table writes the controller's inputs directly and calls SteeringDecision
 * without running a frame, while the chase lets whole frames carry the decision through to
 * movement. The skid mark tests force a sideways body velocity and then run physics ticks, so
 * drifting depends on that velocity and not on driving. Both fixtures build their cars through
 * VehicleTestWorld and make the ball kinematic to hold the car still.
 */
#include "game/vehicle/VehicleTestWorld.h"

#include "game/vehicle/AiSkidMarks.h"
#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/SkidMarks.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace game;
using engine::Vector3;

namespace {

class ArcadeAiVehicleControllerTest : public VehicleTestWorld {
protected:
    // A pursuer standing at the origin facing +z.
    ArcadeAiVehicleController& Pursuer() {
        // The straight curve from (0, 0) to (1, 1) makes the steering equal the angle's share of
        // 90 degrees, so the table can expect plain quotients.
        TestCar car = BuildCar<ArcadeAiVehicleController>({0, 0, 0}, [](ArcadeAiVehicleController& ai) {
            ai.turnCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        });
        // The ball is held so that the frame below cannot move the car off the origin, from which
        // the table's angles are measured. A test that needs it to drive must release it again.
        car.BallBody().SetIsKinematic(true);
        Frames(1);
        return static_cast<ArcadeAiVehicleController&>(*car.Controller);
    }
};

} // namespace

TEST_F(ArcadeAiVehicleControllerTest, ThePursuerSteersTowardsItsTargetAndBrakesOnlyWhenItIsBehind) {
    struct Case {
        const char* Name;
        std::optional<Vector3> Target;
        float ForwardSpeed;
        float Turn, Speed, Brake;
        float DesiredTurning;
    };
    // About 26.57 degrees, so the expected turn is 26.57 / 90 = 0.295. The turn carries the side
    // as its sign, whereas desiredTurning is the bare angle.
    const float offRight = std::atan2(10.0f, 20.0f) * engine::kRadToDeg;
    // About 171.47 degrees, or 1.9 times 90, which is past the curve's last key and therefore
    // gives a full turn of 1.
    const float behindLeft = 180.0f - std::atan2(3.0f, 20.0f) * engine::kRadToDeg;
    const Case cases[] = {
        {"no target: stop and brake", std::nullopt, 20, 0.3f, 0, 1, 0},
        {"ahead to the right", Vector3{10, 0, 20}, 20, offRight / 90.0f, 1, 0, offRight},
        {"ahead to the left", Vector3{-10, 0, 20}, 20, -offRight / 90.0f, 1, 0, offRight},
        {"height does not count", Vector3{0, 30, 20}, 20, -0.0f, 1, 0, 0},
        {"fast, with the target behind (the curve ends at 1)", Vector3{-3, 0, -20}, 20, -1, 1, 1, behindLeft},
        {"slow, with the target behind", Vector3{-3, 0, -20}, 10, -1, 1, 0, behindLeft},
        {"fast, far off the nose but ahead", Vector3{20, 0, 10}, 20, 63.434948f / 90.0f, 1, 0, 63.434948f},
        {"at the target, rolling: straight on", Vector3{3, 0, 2}, 5, 0, 0.3f, -1, 56.309933f},
        {"at the target, standing", Vector3{3, 0, 2}, 0.5f, 0, 0.3f, 0, 56.309933f},
    };
    ArcadeAiVehicleController& ai = Pursuer();
    engine::GameObject& target = Create("Target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The seeds show which outputs a branch leaves alone: 0.3 survives as the turn without a
        // target and as the speed at the target. No row expects a brake of 0.5, so the brake must
        // be written in every case.
        ai.TurnAI = 0.3f;
        ai.SpeedAI = 0.3f;
        ai.brakeAI = 0.5f;
        ai.desiredTurning = 0.0f;
        ai.target = c.Target ? &target.GetTransform() : nullptr;
        target.GetTransform().SetPosition(c.Target.value_or(Vector3(0.0f)));
        ai.carVelocity = {0.0f, 0.0f, c.ForwardSpeed};
        ai.SteeringDecision();
        EXPECT_NEAR(ai.TurnAI, c.Turn, 1e-4f);
        EXPECT_EQ(ai.SpeedAI, c.Speed);
        EXPECT_EQ(ai.brakeAI, c.Brake);
        EXPECT_NEAR(ai.desiredTurning, c.DesiredTurning, 1e-3f);
    }
}

TEST_F(ArcadeAiVehicleControllerTest, APursuerChasesAMovingTargetAcrossTheField) {
    ArcadeAiVehicleController& ai = Pursuer();
    // Undoes the hold that Pursuer() put on the ball, without which the car could not give chase.
    ai.rb->SetIsKinematic(false);
    engine::GameObject& target = Create("Target");
    target.GetTransform().SetPosition({40.0f, 0.0f, 20.0f}); // ahead to the right, driving away
    ai.target = &target.GetTransform();
    // Starts above the initial distance of about 44.7, so the first frame already replaces it. The
    // smallest distance is kept because the pursuer may overshoot or fall back later.
    float closest = 60.0f;
    for (int frame = 0; frame < 360; ++frame) {
        target.GetTransform().Translate({0.0f, 0.0f, 10.0f * kFrame}, engine::Space::World);
        Frames(1);
        closest = std::min(closest,
                           engine::Distance(ai.GetTransform().Position(), target.GetTransform().Position()));
    }
    EXPECT_LT(closest, ArcadeAiVehicleController::kStopDistance + 1.0f);
}

namespace {

class SkidMarksTest : public VehicleTestWorld {
protected:
    // A car with the player's skid marks (or a pursuer's) on a child at its rear.
    template <class Marks, class Controller> Marks& WithMarks(TestCar& car) {
        engine::GameObject& skid = Create("SkidMark", car.Body);
        // Kept inactive until the controller is assigned, so that the marks component first wakes
        // with its car already known.
        skid.SetActive(false);
        skid.AddComponent<engine::TrailRenderer>();
        skid.AddComponent<engine::ParticleSystem>().PlayOnAwake = false;
        Marks& marks = skid.AddComponent<Marks>();
        // The two components name their controller field differently; the branch not taken is
        // discarded at compile time, so the missing field is no error.
        if constexpr (std::is_same_v<Marks, SkidMarks>) {
            marks.carController = static_cast<Controller*>(car.Controller);
        } else {
            marks.AicarController = static_cast<Controller*>(car.Controller);
        }
        skid.SetActive(true);
        return marks;
    }
    // The body slides sideways (or not) in the next physics tick, its ball held on the ground.
    static void Slide(TestCar& car, float sideways) {
        car.BallBody().SetIsKinematic(true);
        car.CarBody().SetVelocity({sideways, 0.0f, 20.0f});
    }
};

} // namespace

TEST_F(SkidMarksTest, ThePlayersMarksAreLaidWhileDriftingThenFadeAndClear) {
    TestCar car = BuildCar<ArcadeVehicleController>();
    SkidMarks& marks = WithMarks<SkidMarks, ArcadeVehicleController>(car);
    engine::TrailRenderer& trail = *marks.SkidMark();
    EXPECT_FALSE(trail.Emitting);
    EXPECT_EQ(trail.Width, car.Controller->skidWidth);

    for (int tick = 0; tick < 20; ++tick) {
        // Set again before every tick, so that the physics step cannot wear the slide down below
        // drifting.
        Slide(car, 15.0f);
        Ticks(1);
        EXPECT_TRUE(trail.Emitting);
        car.Body->GetTransform().Translate({0.0f, 0.0f, 0.5f}, engine::Space::World); // lay a trail
    }
    EXPECT_TRUE(marks.Smoke()->IsPlaying());
    EXPECT_EQ(trail.Color.a, 1.0f);
    Frames(1);
    EXPECT_GT(trail.PointCount(), 2);

    Slide(car, 0.0f);
    Ticks(50); // 1 s of fading at half per second
    EXPECT_FALSE(trail.Emitting);
    EXPECT_FALSE(marks.Smoke()->IsPlaying());
    EXPECT_NEAR(marks.fadeOutSpeed, 0.5f, 1e-4f);
    EXPECT_NEAR(trail.Color.a, 0.5f, 1e-4f);
    EXPECT_GT(trail.PointCount(), 0);
    // Each tick adds 0.01, so 101 ticks in all reach 1.01. A hundred would stop at about 1, too
    // close to the limit to tell whether it was passed.
    Ticks(51);
    EXPECT_GT(marks.fadeOutSpeed, 1.0f);
    EXPECT_EQ(trail.PointCount(), 0) << "cleared once fully faded";

    Slide(car, -15.0f);
    Ticks(1);
    EXPECT_EQ(marks.fadeOutSpeed, 0.0f) << "a new drift starts afresh";
    EXPECT_EQ(trail.Color.a, 1.0f);
}

TEST_F(SkidMarksTest, APursuersMarksFollowItsDriftAndHideWithTheComponent) {
    TestCar car = BuildCar<ArcadeAiVehicleController>();
    AiSkidMarks& marks = WithMarks<AiSkidMarks, ArcadeAiVehicleController>(car);
    Slide(car, 12.0f);
    Ticks(1);
    EXPECT_TRUE(marks.SkidMark()->Emitting);
    EXPECT_TRUE(marks.Smoke()->IsPlaying());
    // With 12 marking and 9 not, the drift limit is pinned between the two sideways speeds.
    Slide(car, 9.0f);
    Ticks(1);
    EXPECT_FALSE(marks.SkidMark()->Emitting);
    EXPECT_FALSE(marks.Smoke()->IsPlaying());

    marks.SetEnabled(false);
    EXPECT_FALSE(marks.SkidMark()->Enabled());
    marks.SetEnabled(true);
    EXPECT_TRUE(marks.SkidMark()->Enabled());
}
