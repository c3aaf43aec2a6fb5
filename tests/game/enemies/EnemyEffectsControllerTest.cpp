/*
 * Drives pursuers into obstacles, into each other and into the player's car, and checks the kills
 * counted, the damage dealt and the moment each wreck explodes. A test places a pursuer, sets its
 * driver's target, and runs frames until the shared kill count reaches the number it waits for.
 * The hub spy keeps the calls made along the way, from which the ramming tests read when the ram's
 * damage was dealt.
 */
#include "game/enemies/PursuerTestWorld.h"

#include "game/core/Events.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EnemyEffectsControllerTest : public PursuerTestWorld {
protected:
    // Frames until the hub has heard `kills` kills, for at most `seconds`.
    void UntilKills(int kills, double seconds = 4.0) {
        // The limit is counted in frames, 240 for the default 4 seconds, so a crash that fails to
        // happen ends the wait and leaves the caller's own check to fail. The count is the running
        // total of the test: with `kills` already reached, no frame runs.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && Kills < kills; ++frame) {
            Frames(1);
        }
    }
    // The pursuer drives at `target`.
    static void Chase(const TestPursuer& pursuer, engine::GameObject& target) {
        pursuer.Driver->target = &target.GetTransform();
    }
    // A pursuer at the origin driving at a wall tagged `tag` 20 units ahead.
    TestPursuer ChargeAt(const std::string& tag) {
        engine::GameObject& wall = Block(tag, {0.0f, 1.0f, 20.0f}, {8.0f, 2.0f, 1.0f});
        TestPursuer pursuer = Place({0.0f, 0.0f, 0.0f});
        Frames(1);
        Chase(pursuer, wall);
        return pursuer;
    }

    // Calls are looked up by name and argument, so "DealDamage 10" finds the ram and passes over
    // the 185 or 179 a test deals itself.
    VehicleHubSpy Hub;
};

TEST_F(EnemyEffectsControllerTest, CrashingIntoATaggedObstacleCountsOneKillAndDealsNoDamage) {
    TestPursuer pursuer = ChargeAt("Rock");
    UntilKills(1);
    ASSERT_EQ(Kills, 1);
    EXPECT_TRUE(pursuer.Effects->m_isDead);
    EXPECT_FALSE(pursuer.Driver->Enabled()) << "the wreck stops where it is";
    EXPECT_TRUE(pursuer.Driver->carBody->IsKinematic());
    EXPECT_EQ(Hub.Count("DealDamage 10"), 0);
    EXPECT_FALSE(pursuer.Root->ActiveSelf()) << "gone at once";
    EXPECT_EQ(Explosions(), 1);
    // The raw Root pointer cannot tell when its object is destroyed; the Ref turns false then. 4.9
    // and then 5.1 seconds bracket the removal.
    engine::Ref<engine::GameObject> root(pursuer.Root);
    Seconds(4.9);
    EXPECT_TRUE(root) << "destroyed 5 seconds later, not before";
    Seconds(0.2);
    EXPECT_FALSE(root);
    EXPECT_EQ(Kills, 1);
}

TEST_F(EnemyEffectsControllerTest, UntaggedGroundAndUnlistedTagsLeaveThePursuerDriving) {
    TestPursuer pursuer = ChargeAt("Car");
    Seconds(3.0);
    EXPECT_EQ(Kills, 0);
    EXPECT_FALSE(pursuer.Effects->m_isDead);
    EXPECT_TRUE(pursuer.Root->ActiveSelf());
    // Without this check a pursuer that never left the origin would pass too.
    EXPECT_GT(pursuer.Position().z, 15.0f) << "it did reach the wall";
}

TEST_F(EnemyEffectsControllerTest, TwoPursuersCrashingIntoEachOtherCountTwoKills) {
    TestPursuer a = Place({0.0f, 0.0f, 0.0f});
    // Turned by 180 degrees, so the two face each other across 30 units.
    TestPursuer b = Place({0.0f, 0.0f, 30.0f}, 180.0f);
    Frames(1);
    Chase(a, *b.Body);
    Chase(b, *a.Body);
    UntilKills(2);
    Seconds(0.5); // the hull and the ball both touched: still one kill each
    EXPECT_EQ(Kills, 2);
    EXPECT_EQ(Hub.Count("DealDamage 10"), 0);
    EXPECT_TRUE(a.Effects->m_isDead && b.Effects->m_isDead);
    EXPECT_EQ(Explosions(), 2);
}

// The ram, against the player's real car standing on the road.
class RammingTest : public EnemyEffectsControllerTest {
protected:
    // The pursuer 25 units behind the player's car, driving into it; returns the game time of the ram.
    double Ram(TestPursuer& pursuer) {
        pursuer = Place({0.0f, 0.0f, 0.0f});
        Frames(1);
        pursuer.Driver->target = game::Events::GetPlayerTransform();
        UntilKills(1);
        const VehicleHubSpy::Call* ram = Hub.Find("DealDamage 10");
        // -1 stands for no ram within the wait, which callers catch with ASSERT_GE(..., 0.0).
        return ram ? ram->GameTime : -1.0;
    }

    TestCar Car = PlayerCar({0.0f, 0.0f, 25.0f});
};

TEST_F(RammingTest, RammingThePlayerDealsTenAndBlowsUpAtOnce) {
    Frames(1);
    TestPursuer pursuer;
    ASSERT_GE(Ram(pursuer), 0.0);
    EXPECT_EQ(Kills, 1);
    EXPECT_EQ(Hub.Count("DealDamage 10"), 1);
    EXPECT_EQ(game::Events::GetPlayerArmour(), 90.0f) << "armour takes it first";
    EXPECT_EQ(Explosions(), 1);
    EXPECT_FALSE(pursuer.Root->ActiveSelf());
}

// Kill and damage come at the moment of contact, the explosion and the deactivation one second
// later.
TEST_F(RammingTest, ARamThatLeavesThePlayerAtFiveHoldsTheExplosionForASecond) {
    Frames(1);
    // Armour and health start at 100 each: 185 uses up the armour and takes 85 of the health.
    game::Events::DealDamage(185.0f); // no armour left, health 15
    ASSERT_EQ(game::Events::GetPlayerHealth(), 15.0f);
    TestPursuer pursuer;
    const double rammedAt = Ram(pursuer);
    ASSERT_GE(rammedAt, 0.0);
    EXPECT_EQ(game::Events::GetPlayerHealth(), 5.0f);
    // The two-second bound ends the loop if no explosion comes; the timing check below then fails.
    while (Explosions() == 0 && engine::Time::SinceStart() < rammedAt + 2.0) {
        EXPECT_TRUE(pursuer.Root->ActiveSelf()) << "standing, frozen, until it blows up";
        Frames(1);
    }
    // Time advances in whole frames, so the tolerance is one and a half of them, 0.025 seconds.
    EXPECT_NEAR(engine::Time::SinceStart() - rammedAt, 1.0, 1.5 / 60.0);
    EXPECT_FALSE(pursuer.Root->ActiveSelf());
    EXPECT_EQ(Kills, 1);
}

TEST_F(RammingTest, AWreckWaitingToBlowUpIgnoresLaterContacts) {
    Frames(1);
    game::Events::DealDamage(185.0f);
    TestPursuer second = Place({0.0f, 0.0f, -12.0f});
    TestPursuer first;
    Frames(1);
    // Following the same car keeps the second pursuer behind the first until the ram.
    second.Driver->target = &Car.Body->GetTransform();
    ASSERT_GE(Ram(first), 0.0);
    second.Driver->target = &first.Body->GetTransform(); // straight into the standing wreck
    // 54 frames, less than the one-second delay, so the second crash must fall while the first
    // wreck still stands.
    UntilKills(2, 0.9);
    ASSERT_EQ(Kills, 2) << "the second pursuer crashed while the first waited";
    EXPECT_TRUE(first.Root->ActiveSelf()) << "still waiting";
    // Runs past the first wreck's explosion, which must not add a third kill.
    Seconds(1.5);
    EXPECT_EQ(Kills, 2);
    EXPECT_EQ(Hub.Count("DealDamage 10"), 1);
}

TEST_F(RammingTest, ARamThatLeavesTheFatalMarginBlowsUpAtOnce) {
    Frames(1);
    game::Events::DealDamage(179.0f); // health 21: the ram leaves 11, and 11 - 10 > 0
    TestPursuer pursuer;
    ASSERT_GE(Ram(pursuer), 0.0);
    EXPECT_EQ(game::Events::GetPlayerHealth(), 11.0f);
    EXPECT_EQ(Explosions(), 1);
}

} // namespace
