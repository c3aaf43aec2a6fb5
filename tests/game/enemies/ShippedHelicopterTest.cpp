#include "game/enemies/EnemyTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/GattlingGunController.h"
#include "game/enemies/HeliVehicleController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Records.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The shipped helicopter with the shipped weapons configuration, 60 units behind a player at (0, 1, 40).
class ShippedHelicopterTest : public EnemyTestWorld {
protected:
    ShippedHelicopterTest() {
        engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
        std::string error;
        engine::AssetPtr weaponsAsset = engine::Assets::LoadNow("WeaponsConfig", error);
        EXPECT_TRUE(weaponsAsset) << error;
        auto weapons = std::make_shared<game::WeaponsConfig>();
        std::vector<std::string> errors;
        EXPECT_TRUE(weaponsAsset && engine::ReadRecord(*weaponsAsset, *weapons, errors));
        weapons->Initialize();
        game::Configs::WeaponsConfig = weapons;
        engine::AssetPtr heli = engine::Assets::LoadNow("Enemies/Helicopter", error);
        EXPECT_TRUE(heli) << error;
        Heli = engine::Instantiate(*heli, nullptr, {0.0f, 10.0f, -20.0f}, engine::kIdentityRotation);
    }

    int Named(const std::string& name) const {
        int count = 0;
        for (engine::GameObject* shot : TheWorld->FindGameObjectsWithTag("Untagged")) {
            count += shot->Name() == name ? 1 : 0;
        }
        return count;
    }

    engine::GameObject* Heli = nullptr;
};

// It closes in on the player at its altitude with its rotors turning and its rotor sound playing, and
// sweeps the car with tracers that fly at it and burn out, leaving no shot or flash behind.
TEST_F(ShippedHelicopterTest, ItChasesWithTurningRotorsAndFiresTracersThatBurnOut) {
    ASSERT_NE(Heli, nullptr);
    auto* controller = Heli->GetComponent<game::HeliVehicleController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->GattlingGun);
    engine::Transform* rotor = Heli->GetTransform().Find("MainRotor");
    engine::Transform* tail = Heli->GetTransform().Find("TailRotor");
    ASSERT_TRUE(rotor && tail);
    const engine::Quaternion rotorBefore = rotor->LocalRotation();
    const engine::Quaternion tailBefore = tail->LocalRotation();
    Frames(1);
    EXPECT_GT(engine::Angle(rotorBefore, rotor->LocalRotation()), 5.0f);
    EXPECT_GT(engine::Angle(tailBefore, tail->LocalRotation()), 5.0f);
    auto* sound = Heli->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->Loop);

    // Tracers leave the muzzle towards the player, several times faster than the car drives.
    bool sawTracer = false;
    for (int frame = 0; frame < 120 && !sawTracer; ++frame) {
        Frames(1);
        for (engine::GameObject* shot : TheWorld->FindGameObjectsWithTag("Untagged")) {
            auto* tracers = shot->Name() == "Bullet" ? shot->GetComponent<engine::ParticleSystem>() : nullptr;
            if (!tracers || tracers->Particles().empty()) {
                continue;
            }
            const engine::Particle& first = tracers->Particles().front();
            const engine::Vector3 towards = Player->GetTransform().Position() - first.Position;
            EXPECT_GT(glm::length(first.Velocity), 100.0f);
            EXPECT_GT(glm::dot(glm::normalize(first.Velocity), glm::normalize(towards)), 0.95f);
            sawTracer = true;
        }
    }
    EXPECT_TRUE(sawTracer);
    EXPECT_TRUE(Logged.Contains("GattlingGun Initialized..."));

    Seconds(5.0);
    const engine::Vector3 at = Heli->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.y, controller->m_altitude);
    EXPECT_LT(glm::length(engine::Vector2(at.x, at.z) - engine::Vector2(0.0f, 40.0f)), 40.0f);
    // At one shot in 0.12 s, the last half second's shots and flashes at most are still there.
    EXPECT_LE(Named("Bullet"), 5);
    EXPECT_LE(Named("GunFlash"), 5);
    EXPECT_GE(Named("Bullet"), 1);
}

} // namespace
