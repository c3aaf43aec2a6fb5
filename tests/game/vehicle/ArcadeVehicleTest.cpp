/*
 * Checks how an arcade car drives by building one in a fresh test world, running it for ticks,
 * frames or seconds, and reading back its speed, yaw, tilt, friction and sounds. The car is two
 * rigid bodies, a ball that rolls on the ground and a body above it, with a controller that reads
 * input and moves both. Many tests use ScriptedDriver, whose steering, throttle and brake are
 * plain fields; others use the player's or the pursuer's controller. Table tests call NewWorld
 * before building the next car, so no speed or contact carries over from the previous case.
 */
#include "game/vehicle/VehicleTestWorld.h"

#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/ArcadeVehicleController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

using namespace game;
using engine::Vector3;

namespace {

class ArcadeVehicleTest : public VehicleTestWorld {
protected:
    // The car standing or rolling straight ahead at `forwardSpeed`, its ball on the ground.
    TestCar Rolling(
        float forwardSpeed, void (*tune)(ScriptedDriver&) = [](ScriptedDriver&) {}) {
        // The tuning function goes into BuildCar, while the speeds are set on the finished car.
        // Both bodies get the same velocity, so neither drags on the other in the first tick.
        TestCar car = BuildCar<ScriptedDriver>({0, 0, 0}, tune);
        car.BallBody().SetVelocity({0.0f, 0.0f, forwardSpeed});
        car.CarBody().SetVelocity({0.0f, 0.0f, forwardSpeed});
        return car;
    }
    static ScriptedDriver& Driver(const TestCar& car) {
        // The cast is unchecked: call this only for a car built with ScriptedDriver.
        return static_cast<ScriptedDriver&>(*car.Controller);
    }
    // Degrees between the body's up and world up.
    static float Tilt(const TestCar& car) {
        // Turning about the vertical leaves this at 0, so it measures pitch and roll together but
        // not their direction.
        return engine::Angle(car.CarBody().Rotation() * Vector3(0, 1, 0), Vector3(0, 1, 0));
    }
};

} // namespace

TEST_F(ArcadeVehicleTest, ThePlayersCarNeverLetsGoOfTheThrottleAndReachesTopSpeed) {
    // Minimum takes the lower friction of the two touching materials, and the flat curve gives
    // 0.05 at any sideways speed, so the ground cannot add grip of its own.
    TestCar car = BuildCar<ArcadeVehicleController>({0, 0, 0}, [](ArcadeVehicleController& c) {
        c.frictionMaterial->FrictionCombine = engine::PhysicMaterialCombine::Minimum;
        c.frictionCurve = engine::AnimationCurve::Linear(0.0f, 0.05f, 1.0f, 0.05f);
    });
    auto& player = static_cast<ArcadeVehicleController&>(*car.Controller);
    // The zero is there to be overwritten: the controller has to put the throttle back to 1 by
    // itself.
    player.verticalInput = 0.0f;
    Seconds(1.0);
    EXPECT_EQ(player.verticalInput, 1.0f);
    const float early = car.GroundSpeed();
    Seconds(3.0);
    EXPECT_GT(early, 0.5f * kMaxSpeed);
    EXPECT_NEAR(car.GroundSpeed(), kMaxSpeed, 0.03f * kMaxSpeed);
    EXPECT_NEAR(car.BallBody().Velocity().x, 0.0f, 1e-3f) << "straight along the body's forward";
    EXPECT_GT(car.Position().z, 60.0f);
}

TEST_F(ArcadeVehicleTest, SteeringNeedsThrottleOrRolling) {
    struct Case {
        const char* Name;
        float Throttle, ForwardSpeed;
        bool Turns;
    };
    // The cases bracket two limits: throttle starts to steer somewhere between 0.09 and 0.2 in
    // either direction, rolling somewhere between 0.9 and 2 units per second. Where throttle is
    // tested the car stands, and where rolling is tested the throttle is 0, so one cannot stand in
    // for the other.
    const Case cases[] = {
        {"standing, no throttle", 0.0f, 0.0f, false},
        {"standing, throttle inside the dead zone", 0.09f, 0.0f, false},
        {"standing, reverse throttle inside the dead zone", -0.09f, 0.0f, false},
        {"creeping forward at 0.9", 0.0f, 0.9f, false},
        {"standing, throttle", 0.2f, 0.0f, true},
        {"standing, reverse throttle", -0.2f, 0.0f, true},
        {"rolling forward", 0.0f, 2.0f, true},
        {"rolling backward", 0.0f, -2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewWorld();
        TestCar car = Rolling(c.ForwardSpeed);
        Driver(car).Steering = 1.0f;
        Driver(car).Throttle = c.Throttle;
        Ticks(1);
        // The sign is dropped because the same steering yaws the other way in reverse; the small
        // threshold keeps solver noise from counting as a turn.
        EXPECT_EQ(std::abs(car.YawRate()) > 1e-3f, c.Turns) << car.YawRate();
    }
}

TEST_F(ArcadeVehicleTest, RollingBackwardsInvertsTheSteering) {
    for (float speed : {5.0f, -5.0f}) {
        SCOPED_TRACE(speed);
        NewWorld();
        TestCar car = Rolling(speed);
        Driver(car).Steering = 1.0f;
        Ticks(3);
        // One check covers both directions: at 5 the yaw must be positive, at -5 negative, and the
        // product is above 0 either way.
        EXPECT_GT(car.YawRate() * speed, 0.0f) << "steering right turns right going forward, left going back";
    }
}

// A wall that is no obstacle stops the car without hurting it; full throttle holds it there.
TEST_F(ArcadeVehicleTest, ACarPinnedAgainstAWallSteersAwayFromIt) {
    for (float steering : {1.0f, -1.0f}) {
        SCOPED_TRACE(steering);
        NewWorld();
        // Centred at z = 8 and 1 thick, the wall has its near face at z = 7.5, straight ahead of
        // the car; 40 wide, it leaves room to drive along it to either side.
        Block("Untagged", {0.0f, 2.0f, 8.0f}, {40.0f, 4.0f, 1.0f});
        TestCar car =
            BuildCar<ScriptedDriver>({0.0f, 0.0f, 0.0f}, [](ScriptedDriver& d) { d.Throttle = 1.0f; });
        Seconds(3.0);
        // Without this the later checks could pass for a car that never touched the wall.
        ASSERT_LT(car.GroundSpeed(), 1.0f) << "pinned";
        Driver(car).Steering = steering;
        Seconds(3.0);
        // Multiplying by the steering mirrors the left case: at x = -6 with steering -1 the
        // product is 6.
        EXPECT_GT(car.Position().x * steering, 1.0f) << "it turned the way it steers";
        EXPECT_GT(car.GroundSpeed(), 5.0f) << "and drove off along the wall";
    }
}

TEST_F(ArcadeVehicleTest, TheSteeringTorqueScalesWithTheTurnCurveAtTheSpeedRatio) {
    float rates[2] = {};
    for (int i = 0; i < 2; ++i) {
        NewWorld();
        // Both passes roll at 15 of a top speed of 30, so the curve gives the same 0.5 each time.
        // Only `turn` differs, and doubling it has to double the yaw rate after one tick.
        TestCar car = Rolling(15.0f, [](ScriptedDriver& d) {
            d.turnCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); // 0.5 at half speed
        });
        Driver(car).Steering = 1.0f;
        Driver(car).turn = i == 0 ? 1.0f : 2.0f;
        Ticks(1);
        rates[i] = car.YawRate();
    }
    EXPECT_GT(rates[0], 0.0f);
    EXPECT_NEAR(rates[1], 2.0f * rates[0], 0.02f * rates[0]);
}

TEST_F(ArcadeVehicleTest, TheFrictionFollowsTheSidewaysSpeedExceptAtExactlyZero) {
    struct Case {
        const char* Name;
        float Sideways;
        float Friction;
    };
    // The expected values come from this curve, so it must match the one the built car uses. The
    // controller evaluates it at the sideways speed without its sign, divided by 100: -40 gives
    // 0.4, and the friction is 0.6 - 0.4 x 0.4 = 0.44.
    const auto curve = engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 0.2f);
    const Case cases[] = {
        {"exactly 0 leaves it", 0.0f, 0.123f},
        {"a small slide", 0.5f, curve.Evaluate(0.005f)},
        {"to the left", -40.0f, curve.Evaluate(0.4f)},
        {"beyond the curve", 150.0f, curve.Evaluate(1.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewWorld();
        TestCar car = BuildCar<ScriptedDriver>();
        // A kinematic ball ignores forces, so the sideways speed given to the body is the one
        // input that differs between cases.
        car.BallBody().SetIsKinematic(true);
        // A marker value that is not on the curve's line at 0, where it would be 0.6, so a
        // friction written at zero speed would show.
        car.Controller->frictionMaterial->DynamicFriction = 0.123f;
        car.CarBody().SetVelocity({c.Sideways, 0.0f, 0.0f});
        Ticks(1);
        EXPECT_FLOAT_EQ(car.Controller->frictionMaterial->DynamicFriction, c.Friction);
    }
}

TEST_F(ArcadeVehicleTest, TheGroundIsFoundByRayOrSphereAndOnlyOnDrivableLayers) {
    struct Case {
        const char* Name;
        groundCheck Check;
        float Height;  // of the ball's bottom above the ground
        bool Drivable; // the ground is on a layer in the mask
        bool Grounded;
    };
    // The ray's reach ends between 0.15 and 0.3 above the ground. The last case uses a value
    // outside the enum, which must count as no ground even with the ball resting on it.
    const Case cases[] = {
        {"ray, on the ground", groundCheck::rayCast, 0.0f, true, true},
        {"sphere, on the ground", groundCheck::sphereCaste, 0.0f, true, true},
        {"ray, just within reach", groundCheck::rayCast, 0.15f, true, true},
        {"ray, out of reach", groundCheck::rayCast, 0.3f, true, false},
        {"sphere, out of reach", groundCheck::sphereCaste, 0.5f, true, false},
        {"ray, ground not drivable", groundCheck::rayCast, 0.0f, false, false},
        {"sphere, ground not drivable", groundCheck::sphereCaste, 0.0f, false, false},
        {"any other check never finds ground", static_cast<groundCheck>(7), 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewWorld();
        TestCar car = BuildCar<ScriptedDriver>({0.0f, c.Height, 0.0f}, [&c](ScriptedDriver& d) {
            d.GroundCheck = c.Check;
            d.drivableSurface =
                c.Drivable ? engine::Layers::Mask({"Default"}) : engine::Layers::Mask({"Water"});
        });
        // Kinematic, the ball hangs at the case's height instead of falling toward the ground
        // during the frame.
        car.BallBody().SetIsKinematic(true);
        Frames(1);
        EXPECT_EQ(car.Controller->grounded(), c.Grounded);
        // The check starts from the top of the ball, one radius above its centre, so the distance
        // to the ground includes the whole ball.
        EXPECT_EQ(car.Controller->origin, car.BallBody().Position() + Vector3(0.0f, kBallRadius, 0.0f));
    }
}

TEST_F(ArcadeVehicleTest, DriftingNeedsTheGroundAndMoreThanTenSideways) {
    struct Case {
        const char* Name;
        float Height, Sideways;
        bool Drifting;
    };
    const Case cases[] = {
        {"exactly 10", 0.0f, 10.0f, false},
        {"just over 10", 0.0f, 10.01f, true},
        {"to the left", 0.0f, -12.0f, true},
        {"in the air, however fast", 3.0f, 50.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NewWorld();
        TestCar car = BuildCar<ScriptedDriver>({0.0f, c.Height, 0.0f});
        car.BallBody().SetIsKinematic(true);
        Frames(1);
        // Set after the frame and read at once, so no tick can replace it. The forward speed of 20
        // is there to show that it does not count toward the ten.
        car.Controller->carVelocity = {c.Sideways, 0.0f, 20.0f};
        EXPECT_EQ(car.Controller->IsDrifting(), c.Drifting);
    }
}

TEST_F(ArcadeVehicleTest, TheBodyFollowsTheGroundsSlope) {
    const float slope = 12.0f;
    // A negative pitch raises the far end. At z = 10 the ramp's top lies near 10 x tan(12°) + 0.5
    // = 2.6, so the car at y = 3 starts just above it and settles within the two seconds.
    engine::GameObject& ramp = Block("Untagged", {0.0f, 0.0f, 0.0f}, {30.0f, 1.0f, 60.0f});
    ramp.GetTransform().SetRotation(engine::Euler(-slope, 0.0f, 0.0f));
    TestCar car = BuildCar<ScriptedDriver>({0.0f, 3.0f, 10.0f});
    Seconds(2.0);
    EXPECT_NEAR(Tilt(car), slope, 1.0f);
}

TEST_F(ArcadeVehicleTest, AnAirborneCarLevelsOutAndOnlyThePlayersIsPulledDownHarder) {
    float fallen[2] = {};
    float tilt[2] = {};
    for (int i = 0; i < 2; ++i) {
        NewWorld();
        TestCar car = i == 0 ? BuildCar<ArcadeVehicleController>({0, 40, 0})
                             : BuildCar<ArcadeAiVehicleController>({0, 40, 0});
        car.CarBody().SetRotation(engine::Euler(0.0f, 0.0f, 30.0f));
        Ticks(25);
        // The ball's centre may start above 40 by its radius, but the offset is the same for both
        // cars and cancels in the difference.
        fallen[i] = 40.0f - car.BallBody().Position().y;
        tilt[i] = Tilt(car);
    }
    // The pull adds gravity x clamp01(dt x gravity) = 7 x 0.14 units per second to the fall speed each
    // tick: over 25 ticks (0.5 s) that is about half the final extra speed times 0.5 s further down.
    const float extraDistance = 25 * 7.0f * 0.14f * 0.5f * 0.5f;
    // The estimate comes to 6.125 units; the 15% margin, about 0.9, allows for summing tick by
    // tick instead of averaging.
    EXPECT_NEAR(fallen[0] - fallen[1], extraDistance, 0.15f * extraDistance)
        << "player " << fallen[0] << ", pursuer " << fallen[1];
    // Losing 2% a tick leaves 30 x 0.98^25, about 18 degrees, between the bounds of 15 and 21.
    // Both cars have to do this, unlike the extra pull.
    for (float t : tilt) {
        EXPECT_LT(t, 30.0f * 0.7f) << "straightening by 2% a tick";
        EXPECT_GT(t, 30.0f * 0.5f);
    }
}

TEST_F(ArcadeVehicleTest, AnUnknownGroundCheckOnlyFallsAndStraightens) {
    // The player's controller holds full throttle, so a car that stands still here does so because
    // no ground is found, not for lack of input.
    TestCar car = BuildCar<ArcadeVehicleController>(
        {0, 0, 0}, [](ArcadeVehicleController& c) { c.GroundCheck = static_cast<groundCheck>(2); });
    car.CarBody().SetRotation(engine::Euler(0.0f, 0.0f, 20.0f));
    Seconds(3.0);
    EXPECT_LT(car.GroundSpeed(), 0.1f) << "never drives";
    // At 2% a tick, the 150 ticks of three seconds bring 20 degrees down to about 1.
    EXPECT_LT(Tilt(car), 1.5f);
}

TEST_F(ArcadeVehicleTest, TheBrakeLocksTheBallsRollAndStopsTheVelocityDrive) {
    TestCar car = Rolling(10.0f);
    Driver(car).Throttle = 1.0f;
    // The throttle stays at 1 through the whole test, so the brake alone decides whether the car
    // is driven.
    Driver(car).Brake = 0.5f;
    Ticks(2);
    // Freezing rotation about x stops the ball's forward roll, so it slides on its friction and
    // slows the car.
    EXPECT_EQ(car.BallBody().Constraints(), engine::RigidbodyConstraints::FreezeRotationX);
    EXPECT_LT(car.GroundSpeed(), 10.0f) << "no drive while braking";
    Driver(car).Brake = 0.0f;
    Ticks(2);
    EXPECT_EQ(car.BallBody().Constraints(), engine::RigidbodyConstraints::None);
    EXPECT_GT(car.GroundSpeed(), 10.0f);
}

TEST_F(ArcadeVehicleTest, TheSpaceBarIsThePlayersBrake) {
    TestCar car = BuildCar<ArcadeVehicleController>();
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    // The press is scheduled for the next frame and never released, so the key is still down when
    // the constraints are read.
    keys.Press(engine::Key::Space, TheWorld->GetClock().FrameCount + 1);
    Ticks(2);
    EXPECT_EQ(car.BallBody().Constraints(), engine::RigidbodyConstraints::FreezeRotationX);
}

TEST_F(ArcadeVehicleTest, TheAngularVelocityModeRollsTheBallUpToSpeed) {
    // In this mode the controller spins the ball and friction turns the spin into forward speed,
    // hence the strong grip.
    TestCar car = BuildCar<ScriptedDriver>({0, 0, 0}, [](ScriptedDriver& d) {
        d.movementMode = MovementMode::AngularVelocity;
        d.accelaration = 10.0f;
        d.frictionMaterial->DynamicFriction = 1.0f;
    });
    Frames(1);
    // The spin limit is a global default of the physics engine, so it is read from there and not
    // from the ball. It has to be in place before the ball speeds up.
    EXPECT_EQ(engine::Physics::DefaultMaxAngularVelocity(), ArcadeVehicleBase::kAngularModeMaxSpin);
    Driver(car).Throttle = 1.0f;
    Seconds(8.0);
    // A ball rolling without slip moves at spin x radius, so top speed needs a spin of kMaxSpeed /
    // kBallRadius.
    EXPECT_NEAR(car.BallBody().AngularVelocity().x, kMaxSpeed / kBallRadius, 0.05f * kMaxSpeed / kBallRadius);
    EXPECT_GT(car.BallBody().Velocity().z, 0.8f * kMaxSpeed) << "rolling forward";
}

TEST_F(ArcadeVehicleTest, EnginePitchRisesWithSpeedEitherWayAndTheSkidIsHeardOnlyWhileDrifting) {
    struct Case {
        const char* Name;
        Vector3 Velocity;
        float Pitch;
        bool SkidHeard;
    };
    // The pitch is 0.6 + 1.2 x |forward speed| / 30, held at 1.8 above top speed. The sliding case
    // shows that only the forward part counts: 15 gives 1.2, while the full length of the
    // velocity, about 19.2, would give 1.37.
    const Case cases[] = {
        {"at rest", {0, 0, 0}, 0.6f, false},           {"half speed", {0, 0, 15}, 1.2f, false},
        {"above top speed", {0, 0, 60}, 1.8f, false},  {"reversing at top speed", {0, 0, -30}, 1.8f, false},
        {"sliding sideways", {12, 0, 15}, 1.2f, true},
    };
    TestCar car = BuildCar<ScriptedDriver>();
    car.BallBody().SetIsKinematic(true);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        car.Controller->carVelocity = c.Velocity;
        // Update is called directly because a whole frame could run a tick and replace the
        // velocity just set.
        car.Controller->Update();
        EXPECT_FLOAT_EQ(car.Controller->engineSound->Pitch, c.Pitch);
        EXPECT_EQ(!car.Controller->SkidSound->Mute, c.SkidHeard);
    }
}

TEST_F(ArcadeVehicleTest, FrontWheelsSteerAndTheBodyLeansIntoTheTurn) {
    TestCar car = BuildCar<ArcadeVehicleController>();
    auto& player = static_cast<ArcadeVehicleController&>(*car.Controller);
    car.BallBody().SetIsKinematic(true);
    Frames(1);
    // The wheels and the body ease toward their angles, so many updates are needed to come within
    // 0.01 degrees. Input and velocity are written again before each update to hold them steady.
    for (int frame = 0; frame < 400; ++frame) {
        player.horizontalInput = 1.0f;
        player.carVelocity = {0.0f, 0.0f, kMaxSpeed};
        player.Update();
    }
    const Vector3 wheel = player.FrontWheels[0]->LocalEulerAngles();
    EXPECT_NEAR(wheel.y, 30.0f, 0.01f);
    // Euler angles read back in the range 0 to 360, so a pitch of -5 appears as 355.
    const Vector3 lean = player.BodyMesh->LocalEulerAngles();
    EXPECT_NEAR(lean.z, player.BodyTilt, 0.01f) << "exactly the tilt at full steering";
    EXPECT_NEAR(lean.x, 360.0f - 5.0f, 0.01f) << "nose up at top speed";
    // A front wheel splits its motion: the parent steers and its child takes the ball's roll. A
    // rear wheel does not steer and takes the roll itself.
    EXPECT_EQ(player.FrontWheels[0]->GetChild(0).LocalRotation(), car.Ball->GetTransform().LocalRotation());
    EXPECT_EQ(player.RearWheels[1]->LocalRotation(), car.Ball->GetTransform().LocalRotation());

    // The steering input is not reset here, so it is the low speed that has to bring the body
    // level again.
    player.carVelocity = {0.0f, 0.0f, 0.5f};
    for (int frame = 0; frame < 400; ++frame) {
        player.Update();
    }
    EXPECT_LT(engine::Angle(player.BodyMesh->LocalRotation(), engine::kIdentityRotation), 0.01f)
        << "no lean while barely moving";
}

TEST_F(ArcadeVehicleTest, APursuersRollNeverExceedsTheTilt) {
    TestCar car = BuildCar<ArcadeAiVehicleController>();
    auto& ai = static_cast<ArcadeAiVehicleController&>(*car.Controller);
    engine::GameObject& target = Create("Target");
    target.GetTransform().SetPosition({-50.0f, 0.0f, -5.0f}); // far off the nose, to the left
    ai.target = &target.GetTransform();
    car.BallBody().SetIsKinematic(true);
    Frames(1);
    // The target lies about 96 degrees off the nose, so a lean that grew with the turning angle
    // unchecked would go far past BodyTilt.
    for (int frame = 0; frame < 400; ++frame) {
        ai.carVelocity = {0.0f, 0.0f, 10.0f};
        ai.Update();
    }
    EXPECT_GT(ai.desiredTurning, 90.0f);
    // DeltaAngle turns the 0 to 360 reading into a signed angle, so a lean to the left compares as
    // negative.
    EXPECT_NEAR(engine::DeltaAngle(0.0f, ai.BodyMesh->LocalEulerAngles().z), -ai.BodyTilt, 0.01f);
}

TEST_F(ArcadeVehicleTest, ABrokenTemplateStandsStillWithOneError) {
    // Two parts are broken at once, and both must be named in the same message.
    TestCar car = BuildCar<ScriptedDriver>({0, 0, 0}, [](ScriptedDriver& d) {
        d.BodyMesh.Reset();
        d.RearWheels.resize(1);
    });
    Driver(car).Throttle = 1.0f;
    Seconds(1.0);
    EXPECT_TRUE(Logged.ContainsError("the vehicle cannot drive without BodyMesh, two RearWheels"));
    // A second of ticks and frames has passed by now, so the count also shows that the error is
    // not repeated on each of them.
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_LT(car.GroundSpeed(), 0.01f);
}

TEST_F(ArcadeVehicleTest, TwoRunsOfTheSameDriveEndBitIdentical) {
    auto drive = [this] {
        NewWorld();
        TestCar car = BuildCar<ArcadeVehicleController>();
        auto& player = static_cast<ArcadeVehicleController&>(*car.Controller);
        for (int frame = 0; frame < 600; ++frame) {
            // The steering changes every 70 frames: straight for frames 0 to 69, right for 70 to
            // 139, left for 140 to 209, then from the start again.
            player.horizontalInput = (frame / 70) % 3 == 1 ? 1.0f : ((frame / 70) % 3 == 2 ? -1.0f : 0.0f);
            Frames(1);
        }
        return std::make_pair(car.Position(), car.CarBody().Rotation());
    };
    const auto first = drive();
    const auto second = drive();
    // Two cars that never moved would also match, so the first run must have gone somewhere.
    EXPECT_GT(glm::length(first.first), 50.0f);
    // memcmp compares the raw bits, so a rounding difference in the last digit fails where a
    // tolerance would hide it.
    EXPECT_EQ(std::memcmp(&first, &second, sizeof(first)), 0)
        << first.first.x << " " << first.first.z << " vs " << second.first.x << " " << second.first.z;
}
