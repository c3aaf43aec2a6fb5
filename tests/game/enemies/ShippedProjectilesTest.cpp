#include "game/enemies/EnemyTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/CannonController.h"
#include "game/enemies/MissileLauncherController.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Records.h"
#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped weapons configuration, shells and missiles, fired at a player 20 units ahead.
class ShippedProjectilesTest : public EnemyTestWorld, public ::testing::WithParamInterface<game::WeaponType> {
protected:
    ShippedProjectilesTest() {
        engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("WeaponsConfig", error);
        EXPECT_TRUE(asset) << error;
        auto weapons = std::make_shared<game::WeaponsConfig>();
        std::vector<std::string> errors;
        EXPECT_TRUE(asset && engine::ReadRecord(*asset, *weapons, errors));
        weapons->Initialize();
        game::Configs::WeaponsConfig = weapons;
        Player->GetTransform().SetPosition({0.0f, 1.0f, 20.0f});
        Block("Player", {0.0f, 2.0f, 20.0f}, {4.0f, 4.0f, 0.3f});
    }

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
    for (int frame = 0; frame < 200 && Hub.Count("DealDamage 50") == 0; ++frame) {
        Frames(1);
        weapon.Fire({0.0f, 0.0f, 20.0f});
    }
    Seconds(1.0); // the effect's first load arrives
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1) << engine::EnumName(GetParam());
    EXPECT_TRUE(Logged.Contains("Target Hit: True"));
    const char* effect = GetParam() == game::WeaponType::Cannon ? "ShellImpact" : "Explosion";
    EXPECT_NE(TheWorld->Find(effect), nullptr) << effect;
}

INSTANTIATE_TEST_SUITE_P(Weapons, ShippedProjectilesTest,
                         ::testing::Values(game::WeaponType::Cannon, game::WeaponType::MissileLauncher),
                         [](const auto& param) { return engine::EnumName(param.param); });

} // namespace
