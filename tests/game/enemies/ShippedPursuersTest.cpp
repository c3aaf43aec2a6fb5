/*
 * Puts each shipped pursuer into a test world and checks two things: that its parts are wired and
 * it drives at the player, and that ramming a car wrecks it with a single dose of damage. The
 * parameter gives the asset path and the weapon the pursuer should carry. The fixture sets up the
 * shipped weapons and the player's position first, and each test then calls Place and steps
 * frames.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/enemies/ChaseController.h"
#include "game/enemies/EnemyCannonController.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/enemies/EnemyMissileController.h"
#include "game/enemies/SirenController.h"
#include "game/vehicle/AiSkidMarks.h"
#include "game/vehicle/ArcadeAiVehicleController.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The expected weapon is checked in both directions, so a pursuer listed with Nothing fails if it
// has either controller.
enum class Carries { Nothing, Cannon, Missiles };

struct ShippedPursuer {
    const char* Path;
    Carries Weapon;
};

// Each shipped pursuer, put down 30 units behind the player with the shipped weapons configuration.
class ShippedPursuersTest : public EnemyTestWorld, public ::testing::WithParamInterface<ShippedPursuer> {
protected:
    ShippedPursuersTest() {
        UseShippedWeapons();
        Player->GetTransform().SetPosition({0.0f, 0.5f, 30.0f});
    }

    engine::GameObject& Place() {
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow(GetParam().Path, error);
        EXPECT_TRUE(asset) << error;
        engine::GameObject* root = asset ? engine::Instantiate(*asset) : nullptr;
        EXPECT_TRUE(root) << GetParam().Path;
        return root ? *root : Create("Missing");
    }

    VehicleHubSpy Hub;
};

TEST_P(ShippedPursuersTest, BuildsWithEveryPartWiredAndChasesThePlayer) {
    engine::GameObject& root = Place();
    Frames(1);
    // Checked after one frame, so errors logged while loading, building or first updating the
    // pursuer all count. The texts are printed to show which part failed.
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(Logged.Texts(engine::LogLevel::Error));
    engine::Transform* body = root.GetTransform().Find("Body");
    ASSERT_NE(body, nullptr);
    auto* driver = body->GetGameObject().GetComponent<game::ArcadeAiVehicleController>();
    auto* effects = body->GetGameObject().GetComponent<game::EnemyEffectsController>();
    auto* siren = body->GetGameObject().GetComponent<game::SirenController>();
    // Asserted because the pointers are dereferenced below.
    ASSERT_TRUE(driver && effects && siren && body->GetGameObject().GetComponent<game::ChaseController>());
    EXPECT_EQ(driver->target.Get(), &Player->GetTransform());
    EXPECT_EQ(&effects->Pursuer(), &root);
    EXPECT_NE(effects->VehicleBody(), nullptr);
    EXPECT_TRUE(effects->IsDeadly("Player") && effects->IsDeadly("Enemy") && effects->IsDeadly("Rock"));
    EXPECT_FALSE(effects->IsDeadly("Untagged"));
    EXPECT_TRUE(siren->m_red && siren->m_blue && siren->m_audioSource);
    EXPECT_NE(siren->NormalSiren(), nullptr);
    EXPECT_NE(siren->FastSiren(), nullptr);
    // The normal siren must be the current one at the start, while the player is still about 30
    // units away.
    EXPECT_EQ(siren->CurrentSiren(), siren->NormalSiren());
    EXPECT_EQ(root.GetComponentsInChildren<game::AiSkidMarks>().size(), 2u);

    auto* cannon = body->GetGameObject().GetComponent<game::EnemyCannonController>();
    auto* missiles = body->GetGameObject().GetComponent<game::EnemyMissileController>();
    EXPECT_EQ(cannon != nullptr, GetParam().Weapon == Carries::Cannon);
    EXPECT_EQ(missiles != nullptr, GetParam().Weapon == Carries::Missiles);
    if (cannon) {
        // The gun is reached through the enemy controller, so this link has to hold before its own
        // fields can be read.
        ASSERT_TRUE(cannon->Turret && cannon->CannonGun);
        EXPECT_NE(cannon->CannonGun->WeaponData, nullptr);
        EXPECT_TRUE(cannon->CannonGun->Collider && cannon->CannonGun->SpawnLocatorMuzzleFlare);
    }
    if (missiles) {
        ASSERT_TRUE(missiles->MissileLauncher);
        EXPECT_NE(missiles->MissileLauncher->WeaponData, nullptr);
        EXPECT_TRUE(missiles->MissileLauncher->Collider &&
                    missiles->MissileLauncher->SpawnLocatorMuzzleFlare);
    }

    // Measured from the body, as in the check below. The pursuer must come more than ten units
    // closer in 1.5 seconds, an average above 6.6 units per second.
    const float start = engine::Distance(body->Position(), Player->GetTransform().Position());
    Seconds(1.5);
    EXPECT_LT(engine::Distance(body->Position(), Player->GetTransform().Position()), start - 10.0f)
        << "drives at the player";
}

TEST_P(ShippedPursuersTest, RamsTheStarterCarOnceAndBlowsUp) {
    std::string error;
    engine::AssetPtr rookie = engine::Assets::LoadNow("Vehicles/Rookie", error);
    ASSERT_TRUE(rookie) << error;
    // The car stands at the same x and z as the player's marker, so a pursuer chasing the marker
    // runs into it.
    TestCar car(*engine::Instantiate(*rookie, nullptr, {0.0f, 0.0f, 30.0f}, engine::kIdentityRotation));
    engine::GameObject& root = Place();
    // Ends as soon as the pursuer is switched off, or after 300 frames if it never hits.
    for (int frame = 0; frame < 300 && root.ActiveSelf(); ++frame) {
        Frames(1);
    }
    EXPECT_FALSE(root.ActiveSelf()) << "wrecked against the car";
    // Exactly one message, so further contacts during the same crash must not add damage.
    EXPECT_EQ(Hub.Count("DealDamage 10"), 1);
    EXPECT_NE(TheWorld->Find("Explosion"), nullptr);
    EXPECT_NEAR(car.Position().x, 0.0f, 3.0f) << "the car is where it stood, give or take the knock";
}

INSTANTIATE_TEST_SUITE_P(Enemies, ShippedPursuersTest,
                         ::testing::Values(ShippedPursuer{"Enemies/Cruiser", Carries::Nothing},
                                           ShippedPursuer{"Enemies/CannonCar", Carries::Cannon},
                                           ShippedPursuer{"Enemies/MissileCar", Carries::Missiles},
                                           ShippedPursuer{"Enemies/Armoured", Carries::Cannon}),
                         [](const auto& param) {
                             // Test names may not contain a slash, so only the part after it is
                             // kept: "Enemies/CannonCar" becomes "CannonCar". A path without a
                             // slash would be used whole, since npos + 1 wraps to 0.
                             std::string name = param.param.Path;
                             return name.substr(name.find('/') + 1);
                         });

} // namespace
