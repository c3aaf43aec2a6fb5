#include "game/enemies/EnemyTestWorld.h"

#include "game/enemies/GattlingGunController.h"
#include "game/enemies/HeliVehicleController.h"

#include "game/core/Events.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::HeliVehicleController;

constexpr float kAltitude = 12.0f;
constexpr float kTurn = 2.0f;   // degrees per frame at full steer
constexpr float kSpeed = 30.0f; // units per second

// The shooter stands at the origin and the player at (0, 1, 40), facing +z. The helicopter's gun is the
// weapon fixture's gatling gun, each of whose shots is an object tagged "Shot".
class HeliVehicleControllerTest : public EnemyTestWorld {
protected:
    ~HeliVehicleControllerTest() override { HidePlayer(false); }

    // The hub answers no player while hidden (the last answer given is the one asked for).
    void HidePlayer(bool hide) {
        game::Events::OnGetPlayerTransform.SetSubscribed({this, &HeliVehicleControllerTest::NoPlayer}, hide);
    }

    HeliVehicleController& Heli(engine::Vector3 at, float yawDegrees = 0.0f,
                                engine::Vector3 offset = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& heli = Create("Heli");
        heli.SetActive(false);
        heli.GetTransform().SetPositionAndRotation(at, engine::Euler(0.0f, yawDegrees, 0.0f));
        auto& body = heli.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        body.SetInterpolate(false);
        auto& controller = heli.AddComponent<HeliVehicleController>();
        controller.m_maxSpeed = kSpeed;
        controller.m_maxAngularSpeeed = kTurn;
        controller.m_rigidbody = &body;
        controller.m_altitude = kAltitude;
        controller.m_chaseOffset = offset;
        controller.AttackConfig.AttackDistance = 50.0f;
        controller.GattlingGun = &Mount<game::GattlingGunController>({0.0f, -100.0f, 0.0f});
        heli.SetActive(true);
        return controller;
    }

    static float Yaw(const HeliVehicleController& heli) { return heli.GetTransform().EulerAngles().y; }
    static float Roll(const HeliVehicleController& heli) {
        const float roll = heli.GetTransform().EulerAngles().z;
        return roll > 180.0f ? roll - 360.0f : roll;
    }
    static float Pitch(const HeliVehicleController& heli) {
        const float pitch = heli.GetTransform().EulerAngles().x;
        return pitch > 180.0f ? pitch - 360.0f : pitch;
    }

private:
    engine::Transform* NoPlayer() { return nullptr; }
};

// Straight ahead: no steer, no turn, no roll. Exactly to the side: full steer, the full turn a frame and
// the full roll, to the right positive and to the left negative.
TEST_F(HeliVehicleControllerTest, ItTurnsAndRollsByTheBearingOfTheTarget) {
    struct Case {
        const char* Name;
        float Yaw; // the helicopter's heading at the origin, degrees
        float Steer;
    };
    for (const Case c :
         {Case{"ahead", 0.0f, 0.0f}, Case{"to the right", -90.0f, 1.0f}, Case{"to the left", 90.0f, -1.0f}}) {
        SCOPED_TRACE(c.Name);
        Player->GetTransform().SetPosition({0.0f, kAltitude, 40.0f});
        HeliVehicleController& heli = Heli({0.0f, kAltitude, 0.0f}, c.Yaw);
        EXPECT_NEAR(heli.GetSteer(), c.Steer, 0.02f);
        Frames(1);
        EXPECT_NEAR(heli.m_yaw, c.Steer, 0.02f);
        EXPECT_NEAR(engine::DeltaAngle(c.Yaw, Yaw(heli)), kTurn * c.Steer, 0.05f);
        EXPECT_NEAR(Roll(heli), heli.m_rotationOffset.z * c.Steer, 0.5f);
        EXPECT_NEAR(Pitch(heli), heli.m_rotationOffset.x, 0.5f);
        TheWorld->Destroy(heli.GetGameObject());
        Frames(1);
    }
}

// The offset is taken in the player's frame: behind and above a player facing -x is +x and up. The
// height of the aim point does not count: the helicopter stays at its altitude.
TEST_F(HeliVehicleControllerTest, ItFliesToThePointHeldBehindThePlayerAtItsOwnAltitude) {
    Player->GetTransform().SetRotation(engine::Euler(0.0f, -90.0f, 0.0f));
    HeliVehicleController& heli = Heli({60.0f, kAltitude, 40.0f}, -90.0f, {0.0f, 10.0f, -20.0f});
    const engine::Vector3 aim = heli.GetCorrectedTargetPosition();
    EXPECT_NEAR(aim.x, 20.0f, 1e-3f);
    EXPECT_NEAR(aim.y, 11.0f, 1e-3f);
    EXPECT_NEAR(aim.z, 40.0f, 1e-3f);
    Seconds(3.0);
    const engine::Vector3 at = heli.GetTransform().Position();
    EXPECT_NEAR(at.x, 20.0f, 0.01f);
    EXPECT_NEAR(at.z, 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(at.y, kAltitude);
}

// The turn is per frame and the flight per second: at twice the frame rate it turns twice as far in the
// same time and flies the same distance.
TEST_F(HeliVehicleControllerTest, TheTurnIsPerFrameAndTheFlightPerSecond) {
    struct Run {
        float Turned = 0.0f;
        float Flown = 0.0f;
    };
    auto fly = [this](int framesPerSecond) {
        // A slow turn towards a far target, so the bearing hardly changes over the quarter second.
        HeliVehicleController& heli = Heli({-200.0f, kAltitude, -200.0f}, -45.0f);
        heli.m_maxAngularSpeeed = 0.2f;
        const engine::Vector3 start = heli.GetTransform().Position();
        const float startYaw = Yaw(heli);
        for (int frame = 0; frame < framesPerSecond / 4; ++frame) {
            TheWorld->Tick(1.0f / static_cast<float>(framesPerSecond));
        }
        const Run run{std::abs(engine::DeltaAngle(startYaw, Yaw(heli))),
                      engine::Distance(start, heli.GetTransform().Position())};
        TheWorld->Destroy(heli.GetGameObject());
        Frames(1);
        return run;
    };
    const Run normal = fly(60);
    const Run fast = fly(120);
    ASSERT_GT(normal.Turned, 1.0f);
    ASSERT_LT(normal.Turned, 4.0f);
    EXPECT_NEAR(fast.Turned, 2.0f * normal.Turned, 0.1f * normal.Turned);
    EXPECT_NEAR(fast.Flown, normal.Flown, 0.05f);
    EXPECT_NEAR(normal.Flown, kSpeed / 4.0f, 0.6f);
}

// Fired at from exactly the attack distance; one unit further it holds fire.
TEST_F(HeliVehicleControllerTest, ItFiresAtThePlayerUpToTheAttackDistance) {
    struct Case {
        float Beyond;
        bool Fires;
    };
    for (const Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.Beyond);
        Prewarm();
        // Level with the player and facing away, so it flies off and the distance only grows.
        const float distance = 50.0f + c.Beyond;
        Player->GetTransform().SetPosition({0.0f, kAltitude, 40.0f});
        HeliVehicleController& heli = Heli({0.0f, kAltitude, 40.0f - distance}, 180.0f, {0.0f, 0.0f, 0.0f});
        heli.m_maxSpeed = 0.0f;
        heli.m_maxAngularSpeeed = 0.0f;
        const int before = Count("Shot");
        Seconds(0.5);
        EXPECT_EQ(Count("Shot") > before, c.Fires);
        EXPECT_EQ(heli.GattlingGun->LastTarget(),
                  c.Fires ? Player->GetTransform().Position() : engine::Vector3(0.0f));
        TheWorld->Destroy(heli.GetGameObject());
        Frames(1);
    }
}

// Within one unit of the player the nose pitch shrinks with the distance.
TEST_F(HeliVehicleControllerTest, CloseToThePlayerTheNosePitchShrinks) {
    Player->GetTransform().SetPosition({0.0f, kAltitude, 40.0f});
    HeliVehicleController& heli = Heli({0.0f, kAltitude, 39.5f});
    heli.m_maxSpeed = 0.0f;
    Frames(1);
    EXPECT_NEAR(heli.m_thrust, 0.5f, 1e-3f);
    EXPECT_NEAR(Pitch(heli), heli.m_rotationOffset.x * 0.5f, 0.05f);
}

TEST_F(HeliVehicleControllerTest, WithoutAPlayerItNeitherMovesNorFires) {
    Prewarm();
    HeliVehicleController& heli = Heli({0.0f, kAltitude, 30.0f}, -90.0f);
    HidePlayer(true);
    const int before = Count("Shot");
    Seconds(1.0);
    EXPECT_EQ(Count("Shot"), before);
    EXPECT_EQ(heli.GetTransform().Position(), (engine::Vector3{0.0f, kAltitude, 30.0f}));
    EXPECT_NEAR(Yaw(heli), 270.0f, 1e-3f);
}

} // namespace
