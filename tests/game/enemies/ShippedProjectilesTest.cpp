/*
 * Fires the shipped cannon and missile launcher at a wall tagged as the player, and checks that
 * the first hit does its damage once and that the matching effect appears and later goes away. The
 * weapon type is the test parameter and selects both the controller and the effect's name.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/enemies/CannonController.h"
#include "game/enemies/MissileLauncherController.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shipped weapons configuration, shells and missiles, fired at a player 20 units ahead.
class ShippedProjectilesTest : public EnemyTestWorld, public ::testing::WithParamInterface<game::WeaponType> {
protected:
    ShippedProjectilesTest() {
        UseShippedWeapons();
        Player->GetTransform().SetPosition({0.0f, 1.0f, 20.0f});
        Block("Player", {0.0f, 2.0f, 20.0f}, {4.0f, 4.0f, 0.3f});
    }

    // Any type other than Cannon gets the missile launcher, so a new parameter value needs its own
    // branch here.
    game::BaseWeaponController& MountShipped() {
        if (GetParam() == game::WeaponType::Cannon) {
            return Mount<game::CannonController>();
        }
        return Mount<game::MissileLauncherController>();
    }

    VehicleHubSpy Hub;
};

TEST_P(ShippedProjectilesTest, TheFirstShotHitsThePlayerAndLeavesItsEffect) {
    auto& weapon = MountShipped();
    Frames(1);
    // Stops at the first damage message; the limit of 200 frames ends the loop if no shot ever
    // hits.
    for (int frame = 0; frame < 200 && Hub.Count("DealDamage 50") == 0; ++frame) {
        Frames(1);
        weapon.Fire({0.0f, 0.0f, 20.0f});
    }
    Seconds(1.0); // the effect's first load arrives
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1) << engine::EnumName(GetParam());
    EXPECT_TRUE(Logged.Contains("Target Hit: True"));
    const char* effect = GetParam() == game::WeaponType::Cannon ? "ShellImpact" : "Explosion";
    EXPECT_NE(TheWorld->Find(effect), nullptr) << effect;
    Seconds(3.0); // the effect's own lifetime
    EXPECT_EQ(TheWorld->Find(effect), nullptr) << effect << " stays after it has played";
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShippedProjectilesTest,
                         ::testing::Values(game::WeaponType::Cannon, game::WeaponType::MissileLauncher),
                         [](const auto& param) { return engine::EnumName(param.param); });

} // namespace
