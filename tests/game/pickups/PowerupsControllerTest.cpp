/*
 * Drives the power-up spawner through game time and checks when it attempts a pickup, on which
 * patch, and for which player. The fixture makes one patch the player's, and tests then change the
 * game state, the patch or the player's armour and health through the inherited fields. Most tests
 * skip the wait by moving the spawner's last attempt into the past. That same timestamp tells an
 * attempt that placed nothing, which restarts the interval, from no attempt at all, which leaves
 * it alone.
 */
#include "game/pickups/PickupsTestWorld.h"

#include "game/pickups/ConsumablePickupController.h"
#include "game/pickups/PowerupsController.h"
#include "game/world/Patch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace game;

namespace {

class PowerupsControllerTest : public PickupsTestWorld {
protected:
    PowerupsControllerTest() : Spawner(Create("Powerups").AddComponent<PowerupsController>()) {
        Tile = &NewPatch({500.0f, 0.0f, 0.0f});
        PlayerPatch = &Tile->GetGameObject();
    }

    // Lets the next frame make an attempt, then waits for the pickup's template to arrive.
    void Attempt() {
        // Puts the last attempt one second further back than the interval. With an interval of 5
        // at time 10 the stamp becomes 4, so 6 seconds seem to have passed and an attempt is due.
        Spawner.m_lastPickupSpawnTime =
            static_cast<float>(engine::Time::SinceStart()) - Spawner.m_spawnPickupEvery - 1.0f;
        Frames(2);
    }

    PowerupsController& Spawner;
    patch* Tile = nullptr;
};

// Game time drives the interval and a pause holds it; the pickups' expiry runs on through the pause.
TEST_F(PowerupsControllerTest, AttemptsComeEveryIntervalOfGameTime) {
    Catalogue({Powerup::Stars});
    // Stops 0.1 s short of the interval; the 0.2 s that follow end 0.1 s past it.
    Seconds(Spawner.m_spawnPickupEvery - 0.1);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    Seconds(0.2);
    EXPECT_EQ(PickupsOn(*Tile), (std::vector<std::string>{"Stars"}));

    engine::Time::SetTimeScale(0.0f);
    // Game time stands still here, so three intervals' worth of waiting brings no attempt, while
    // the first pickup still expires and frees its point.
    Seconds(3.0 * Spawner.m_spawnPickupEvery);
    EXPECT_TRUE(PickupsOn(*Tile).empty()) << "the first expired during the pause and none followed";
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{false, false, false}));

    engine::Time::SetTimeScale(1.0f);
    // About 0.1 s of the new interval had already run before the pause. This wait therefore ends
    // roughly 0.1 s short of the next attempt, and the 0.3 s below carry it about 0.2 s past.
    Seconds(Spawner.m_spawnPickupEvery - 0.2);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    Seconds(0.3);
    EXPECT_EQ(PickupsOn(*Tile), (std::vector<std::string>{"Stars"}));
}

TEST_F(PowerupsControllerTest, OutsideARunNothingIsAttempted) {
    Catalogue({Powerup::Stars});
    for (GameState state : {GameState::None, GameState::Pause, GameState::Over, GameState::Completed}) {
        State = state;
        Attempt();
        EXPECT_TRUE(PickupsOn(*Tile).empty()) << engine::EnumName(state);
        // The stamp is still where Attempt put it, more than an interval ago. Had an attempt been
        // made, it would have moved to about now.
        EXPECT_LT(Spawner.m_lastPickupSpawnTime, engine::Time::SinceStart() - Spawner.m_spawnPickupEvery)
            << "the interval waits for the run";
    }
}

TEST_F(PowerupsControllerTest, PickupsGoOnlyOnThePlayersPatch) {
    Catalogue({Powerup::Stars});
    patch& other = NewPatch({-500.0f, 0.0f, 0.0f});
    PlayerPatch = &other.GetGameObject();
    Attempt();
    EXPECT_EQ(PickupsOn(other), (std::vector<std::string>{"Stars"}));
    EXPECT_TRUE(PickupsOn(*Tile).empty());

    PlayerPatch = nullptr; // between patches
    Attempt();
    EXPECT_EQ(PickupsOn(other).size(), 1u);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    EXPECT_GT(Spawner.m_lastPickupSpawnTime, engine::Time::SinceStart() - 1.0) << "the interval restarted";

    // An object without a patch component must be passed over just as null is, so the count on the
    // other patch stays at one.
    PlayerPatch = &Create("NotAPatch");
    Attempt();
    EXPECT_EQ(PickupsOn(other).size(), 1u);
}

struct NeedCase {
    Powerup Kind;
    float Armour, Health;
    bool Placed;
};

class PlayerNeeds : public PowerupsControllerTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(PlayerNeeds, APickupThePlayerHasNoUseForIsSkipped) {
    Catalogue({GetParam().Kind});
    Armour = GetParam().Armour;
    Health = GetParam().Health;
    Attempt();
    EXPECT_EQ(PickupsOn(*Tile).size(), GetParam().Placed ? 1u : 0u);
    EXPECT_GT(Spawner.m_lastPickupSpawnTime, engine::Time::SinceStart() - 1.0) << "attempted either way";
}

// The rows stand on both sides of each limit. Health is placed at 89 but not at 90, and a single
// point of armour rules it out even at 10 health. Armour is placed up to 20 and refused from 21,
// and stars are placed up to 70 armour and refused at 71, even though health is full in those
// rows.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerNeeds,
                         ::testing::Values(NeedCase{Powerup::Health, 0.0f, 89.0f, true},
                                           NeedCase{Powerup::Health, 0.0f, 90.0f, false},
                                           NeedCase{Powerup::Health, 1.0f, 10.0f, false},
                                           NeedCase{Powerup::Armour, 20.0f, 50.0f, true},
                                           NeedCase{Powerup::Armour, 21.0f, 50.0f, false},
                                           NeedCase{Powerup::Armour, 50.0f, 50.0f, false},
                                           NeedCase{Powerup::Stars, 50.0f, 100.0f, true},
                                           NeedCase{Powerup::Stars, 70.0f, 100.0f, true},
                                           NeedCase{Powerup::Stars, 71.0f, 100.0f, false}));

// The interval has restarted before the pick, so a refused catalogue costs one attempt per interval.
TEST_F(PowerupsControllerTest, ARefusedCatalogueFailsTheAttemptAndTheNextWaitsAnInterval) {
    Catalogue({Powerup::Health, Powerup::Armour, Powerup::Stars}); // a third each
    Attempt();
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    EXPECT_TRUE(Logged.ContainsError("The weights of all items must add up to 1.0 "));
    EXPECT_GT(Spawner.m_lastPickupSpawnTime, engine::Time::SinceStart() - 1.0);
}

} // namespace
