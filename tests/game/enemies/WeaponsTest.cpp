/*
 * Fires the cannon, the missile launcher and the gatling gun directly, without a mount deciding
 * when, and checks timing, loading, muzzle flashes and bullet flight. A weapon needs one frame to
 * initialise before it is fired, and its countdown advances through the calls to Fire, so the
 * tests step the world and call Fire in turn. Most go through a shared helper that notes the
 * frames on which the number of shots rose. Prewarm is called where a late first load would blur
 * the timing.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/enemies/CannonController.h"
#include "game/enemies/GattlingGunController.h"
#include "game/enemies/MissileLauncherController.h"

#include "game/data/Configs.h"
#include "game/data/WeaponsConfig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::GameState;

class WeaponsTest : public EnemyTestWorld {
protected:
    const engine::Vector3 kTowardsPlayer{0.0f, 0.0f, 40.0f};

    // The frames (counted from 1) on which a shot appeared while the mount fired every frame.
    std::vector<int> ShotFrames(game::BaseWeaponController& weapon, int frames) {
        std::vector<int> shots;
        int seen = Count("Shot");
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1);
            // The two kinds of weapon read the argument differently: the gatling gun takes the
            // player's position, the others a vector from the weapon towards the player.
            weapon.Fire(weapon.GetWeaponType() == game::WeaponType::GattlingGun
                            ? Player->GetTransform().Position()
                            : kTowardsPlayer);
            const int now = Count("Shot");
            if (now > seen) {
                shots.push_back(frame);
            }
            // Follows the count down as well as up, so shots that have since disappeared do not
            // hide a later one.
            seen = now;
        }
        return shots;
    }

    // The interval does not fall exactly on a frame in floating point, so a shot may come on the
    // 15th or the 16th. Lists with fewer than two shots pass unchecked, which is why callers test
    // the size themselves.
    static void ExpectInterval(const std::vector<int>& shots) {
        for (size_t i = 1; i < shots.size(); ++i) {
            const int gap = shots[i] - shots[i - 1];
            EXPECT_TRUE(gap == 15 || gap == 16) << "gap " << gap << " before shot " << i;
        }
    }
};

// The latest frame is written before the earliest, so a row ending in 16, 15 allows a first shot
// on frame 15 or 16.
struct FiringCase {
    const char* Name;
    game::WeaponType Type;
    GameState State;
    int FirstShotLatest; // 0: never fires
    int FirstShotEarliest;
};

class WeaponFiringTest : public WeaponsTest, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(WeaponFiringTest, FiresOnItsIntervalOnlyInTheStatesItFiresIn) {
    const FiringCase& c = GetParam();
    Prewarm();
    // Set after the prewarming and before the weapon exists, so the weapon meets this state from
    // its first frame.
    State = c.State;
    game::BaseWeaponController* weapon = nullptr;
    switch (c.Type) {
    case game::WeaponType::Cannon:
        weapon = &Mount<game::CannonController>();
        break;
    case game::WeaponType::MissileLauncher:
        weapon = &Mount<game::MissileLauncherController>();
        break;
    default:
        weapon = &Mount<game::GattlingGunController>();
        break;
    }
    Frames(1); // the weapon initialises on its first frame
    EXPECT_TRUE(Logged.Contains(engine::EnumName(c.Type) + " Initialized..."));

    const std::vector<int> shots = ShotFrames(*weapon, 64);
    if (c.FirstShotLatest == 0) {
        EXPECT_TRUE(shots.empty());
        return;
    }
    // Even the slowest run fits four shots into 64 frames: 16, 32, 48 and 64.
    ASSERT_GE(shots.size(), 4u);
    EXPECT_GE(shots.front(), c.FirstShotEarliest);
    EXPECT_LE(shots.front(), c.FirstShotLatest);
    ExpectInterval(shots);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponFiringTest,
    ::testing::Values(
        FiringCase{"CannonWaitsOneInterval", game::WeaponType::Cannon, GameState::Start, 16, 15},
        FiringCase{"LauncherFiresAtOnce", game::WeaponType::MissileLauncher, GameState::Start, 1, 1},
        FiringCase{"GatlingFiresInAnyState", game::WeaponType::GattlingGun, GameState::Over, 16, 15},
        FiringCase{"CannonHoldsWhilePaused", game::WeaponType::Cannon, GameState::Pause, 0, 0},
        FiringCase{"LauncherHoldsWhenOver", game::WeaponType::MissileLauncher, GameState::Over, 0, 0}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST_F(WeaponsTest, TheCountdownRunsOnlyWhileFiringAndOnGameTime) {
    Prewarm();
    auto& cannon = Mount<game::CannonController>();
    Frames(1);
    // Uses up 10 of the 15 or 16 frames, leaving 5 or 6 on the countdown.
    ShotFrames(cannon, 10);
    const float left = cannon.Countdown();
    EXPECT_GT(left, 0.0f);

    Frames(30); // out of range: nothing fires, nothing counts
    EXPECT_FLOAT_EQ(cannon.Countdown(), left);

    // With time stopped, the frames and the calls to Fire go on but each adds nothing to the
    // countdown. The scale has to go back to 1 before the last part can see a shot.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(ShotFrames(cannon, 60).empty());
    EXPECT_FLOAT_EQ(cannon.Countdown(), left);
    engine::Time::SetTimeScale(1.0f);

    const std::vector<int> shots = ShotFrames(cannon, 10);
    ASSERT_FALSE(shots.empty());
    // What was left of the countdown carries on after both breaks. Had it started afresh, the
    // first shot would come on frame 15 or later and these ten frames would stay empty.
    EXPECT_GE(shots.front(), 5);
    EXPECT_LE(shots.front(), 7);
}

// Prewarm is left out on purpose here, so the first shot has to wait for its template; by the
// second the template is loaded and the shot appears within the call to Fire.
TEST_F(WeaponsTest, AFirstLoadArrivesAFrameLateAndPooledShotsAppearAtOnce) {
    auto& launcher = Mount<game::MissileLauncherController>();
    Frames(1);
    launcher.Fire(kTowardsPlayer);
    EXPECT_EQ(Count("Shot"), 0); // the template is still loading
    Frames(1);
    EXPECT_EQ(Count("Shot"), 1);

    for (int frame = 0; frame < 15; ++frame) {
        Frames(1);
        launcher.Fire(kTowardsPlayer);
    }
    Frames(1);
    launcher.Fire(kTowardsPlayer); // 16 frames: due whatever the rounding
    EXPECT_EQ(Count("Shot"), 2);
}

TEST_F(WeaponsTest, AShotWhoseWeaponIsGoneWhenItsTemplateArrivesIsDropped) {
    auto& launcher = Mount<game::MissileLauncherController>();
    Frames(1);
    launcher.Fire(kTowardsPlayer);
    // Destroyed at once, between the request for the template and its arrival, so the load
    // finishes with no weapon left to shoot from.
    TheWorld->DestroyImmediate(launcher.GetGameObject());
    Frames(3);
    EXPECT_EQ(Count("Shot"), 0);
}

TEST_F(WeaponsTest, ProjectileWeaponsReplayOneFlashAndTheGatlingGunAddsOneAShot) {
    Prewarm();
    auto& cannon = Mount<game::CannonController>({-10.0f, 0.0f, 0.0f});
    auto& gun = Mount<game::GattlingGunController>({10.0f, 0.0f, 0.0f});
    Frames(1);
    // Fifty frames hold exactly three shots at either rounding: 16, 32, 48 at the slowest, while
    // at 15, 30, 45 the fourth would need frame 60.
    ASSERT_EQ(ShotFrames(cannon, 50).size(), 3u);
    ASSERT_EQ(ShotFrames(gun, 50).size(), 3u);

    EXPECT_EQ(cannon.SpawnLocatorMuzzleFlare->GetGameObject()
                  .GetComponentsInChildren<engine::ParticleSystem>()
                  .size(),
              1u);
    ASSERT_TRUE(cannon.m_muzzleParticle);
    EXPECT_TRUE(cannon.m_muzzleParticle->IsPlaying());
    // Three shots left three particle systems under the gun's locator, against one reused system
    // under the cannon's.
    EXPECT_EQ(
        gun.SpawnLocatorMuzzleFlare->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>().size(),
        3u);
}

TEST_F(WeaponsTest, TheReplayedFlashSoundsItsReportForEveryShot) {
    Assets.Write("Effects/TestFlash", R"({"name": "Flash", "components": [
        {"type": "ParticleSystem", "PlayOnAwake": false}, {"type": "AudioSource", "Clip": "Sounds/TestBang"}]})");
    // The clip lasts a full second, longer than the gap between shots, so it is still sounding
    // when the next shot comes. Its playing time can then tell a restart from a sound that merely
    // ran on.
    Assets.Write("Sounds/TestBang", R"({"Duration": 1.0, "Layers": [{"Wave": "Noise"}]})");
    Prewarm();
    auto& cannon = Mount<game::CannonController>();
    Frames(1);
    std::vector<float> reportAtShot; // how far into its clip the report was on the frame of each shot
    int seen = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        cannon.Fire(kTowardsPlayer);
        if (Count("Shot") > seen) {
            seen = Count("Shot");
            // One more frame lets the report start before it is read. The cannon is not fired in
            // it, so its countdown stands still and the 50 calls still bring three shots.
            Frames(1);
            ASSERT_TRUE(cannon.m_muzzleParticle);
            auto* report = cannon.m_muzzleParticle->GetGameObject().GetComponent<engine::AudioSource>();
            ASSERT_NE(report, nullptr);
            EXPECT_TRUE(report->IsPlaying());
            reportAtShot.push_back(report->Time());
        }
    }
    ASSERT_EQ(reportAtShot.size(), 3u);
    for (float time : reportAtShot) {
        EXPECT_LT(time, 0.05f) << "started again with the shot";
    }
}

TEST_F(WeaponsTest, GatlingBulletsFlyAtThePlayer) {
    Prewarm();
    auto& gun = Mount<game::GattlingGunController>();
    Frames(1);
    ASSERT_FALSE(ShotFrames(gun, 16).empty());
    engine::GameObject* bullet = TheWorld->FindGameObjectsWithTag("Shot").front();
    const engine::Vector3 velocity = bullet->GetComponent<engine::Rigidbody>()->Velocity();
    const engine::Vector3 toPlayer = Player->GetTransform().Position() - gun.SpawnLocator->Position();
    EXPECT_NEAR(glm::length(velocity), game::GattlingGunController::kBulletSpeed, 1e-3f);
    // A cosine above 0.999 allows about 2.5 degrees between the flight and the line from the spawn
    // point to the player.
    EXPECT_GT(glm::dot(glm::normalize(velocity), glm::normalize(toPlayer)), 0.999f);
}

TEST_F(WeaponsTest, AWeaponMissingFromTheConfigurationSaysSoAndNeverFires) {
    // The record is removed and the configuration initialised again before the gun is mounted,
    // because the gun looks for its record on its first frame. The helper then fires for 40
    // frames, enough for two shots if the gun worked.
    game::Configs::WeaponsConfig->Weapons.pop_back(); // the gatling gun
    game::Configs::WeaponsConfig->Initialize();
    auto& gun = Mount<game::GattlingGunController>();
    Frames(1);
    EXPECT_TRUE(Logged.ContainsError("GattlingGun"));
    EXPECT_TRUE(ShotFrames(gun, 40).empty());
}

} // namespace
