/*
 * Checks how hits, increases and a continue change armour and health, and which updates each of
 * them announces. Tests raise events on the hub, a controller answers, and the spy's log shows the
 * resulting calls in order. Setup calls the controller directly and clears the log, so only the
 * event under test is recorded. The current values are read back from the controller or through
 * the hub's queries.
 */
#include "game/core/GameTestWorld.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "game/vehicle/VehicleHealthController.h"

#include <gmock/gmock.h>

using namespace game;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class VehicleHealthControllerTest : public GameTestWorld {
protected:
    // A new controller starts at kFull, so the difference is sent: armour 30 means an increase of
    // -70. The log is then cleared of the updates this raised.
    VehicleHealthController& Health(float armour, float health) {
        auto& controller = Create("Car").AddComponent<VehicleHealthController>();
        controller.OnIncreaseArmour(armour - VehicleHealthController::kFull);
        controller.OnIncreaseHealth(health - VehicleHealthController::kFull);
        Spy.Log.clear();
        return controller;
    }

    VehicleHubSpy Spy;
};

} // namespace

// The first frame must run before the announcements are read. No other component is needed for
// them or for the two queries.
TEST_F(VehicleHealthControllerTest, AFreshCarAnnouncesFullArmourThenFullHealth) {
    Create("Car").AddComponent<VehicleHealthController>();
    Frames(1);
    EXPECT_THAT(Spy.Texts(), ElementsAre("UpdateArmour 100", "UpdateHealth 100"));
    EXPECT_EQ(Events::GetPlayerArmour(), 100.0f);
    EXPECT_EQ(Events::GetPlayerHealth(), 100.0f);
}

// Armour 30 against a hit of 50 takes 30 and passes 20 on, so health drops from 100 to 80. Only a
// value that changes is announced: with no armour there is no UpdateArmour, and a remainder of 0
// raises no UpdateHealth.
TEST_F(VehicleHealthControllerTest, ArmourTakesEachHitFirstAndOnlyTheRestReachesHealth) {
    struct Case {
        const char* Name;
        float Armour, Health, Hit;
        std::vector<std::string> Calls;
        float ArmourAfter, HealthAfter;
    };
    const Case cases[] = {
        {"armour soaks part", 100, 100, 50, {"UpdateArmour 50"}, 50, 100},
        {"the rest goes to health", 100, 100, 150, {"UpdateArmour 0", "UpdateHealth 50"}, 0, 50},
        {"armour 30, hit 50", 30, 100, 50, {"UpdateArmour 0", "UpdateHealth 80"}, 0, 80},
        {"an exact remainder of 0 spares health", 20, 100, 20, {"UpdateArmour 0"}, 0, 100},
        {"no armour", 0, 60, 25, {"UpdateHealth 35"}, 0, 35},
        {"health stops at 0", 0, 10, 50, {"UpdateHealth 0"}, 0, 0},
        {"a wrecked car raises nothing", 0, 0, 50, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        VehicleHealthController& health = Health(c.Armour, c.Health);
        Events::DealDamage(c.Hit);
        std::vector<std::string> calls = Spy.TakeTexts();
        // Guards front() and begin() + 1 below, which need at least the spy's own DealDamage
        // entry.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), fmt::format("DealDamage {}", c.Hit)) << "the spy listens first";
        EXPECT_THAT(std::vector<std::string>(calls.begin() + 1, calls.end()), ElementsAreArray(c.Calls));
        EXPECT_EQ(health.GetPlayerArmour(), c.ArmourAfter);
        EXPECT_EQ(health.GetPlayerHealth(), c.HealthAfter);
        // Destroyed at once, so the next case's hit reaches one controller only.
        TheWorld->DestroyImmediate(health.GetGameObject());
    }
}

TEST_F(VehicleHealthControllerTest, HealthZeroIsAnnouncedOncePerWreck) {
    Health(0, 10);
    Events::DealDamage(50);
    Events::DealDamage(50);
    EXPECT_THAT(Spy.Texts(), ElementsAre("DealDamage 50", "UpdateHealth 0", "DealDamage 50"));
}

// 90 + 30 stops at 100, and 25 - 40 stops at 0. The first increase of health also shows that a car
// at 0 can be raised again.
TEST_F(VehicleHealthControllerTest, IncreasesAreClampedAndAlwaysAnnounced) {
    VehicleHealthController& health = Health(90, 0);
    Events::IncreaseArmour(30);
    Events::IncreaseHealth(25);
    Events::IncreaseHealth(-40);
    EXPECT_THAT(Spy.Texts(), ElementsAre("UpdateArmour 100", "UpdateHealth 25", "UpdateHealth 0"));
    EXPECT_EQ(health.GetPlayerArmour(), 100.0f);
}

TEST_F(VehicleHealthControllerTest, AContinueRestoresHealthButNotArmour) {
    VehicleHealthController& health = Health(0, 0);
    Events::DoFireGameContinueRewarded();
    EXPECT_THAT(Spy.Texts(), ElementsAre("UpdateHealth 100"));
    EXPECT_EQ(health.GetPlayerArmour(), 0.0f);
}

TEST_F(VehicleHealthControllerTest, AnInactiveControllerAnswersNothing) {
    VehicleHealthController& health = Health(100, 100);
    health.GetGameObject().SetActive(false);
    Events::DealDamage(10);
    EXPECT_THAT(Spy.Texts(), ElementsAre("DealDamage 10"));
    Events::DoFireGameContinueRewarded();
    // The log was not cleared, so the same single entry means that the continue added nothing.
    EXPECT_THAT(Spy.Texts(), ElementsAre("DealDamage 10"));
    // With no controller left to answer, the query throws instead of returning a default value.
    EXPECT_THROW(Events::GetPlayerHealth(), WiringFault);
}
