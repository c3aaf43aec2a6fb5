/*
 * Checks the components that aim and fire a pursuer's cannon and missile launcher at the player.
 * The helpers put a weapon and its mount on one object and wire them together by hand; the world
 * then runs for some frames and the mounts act by themselves. Results are read from the weapon's
 * countdown, the number of shots, the launcher's last target and the turret's direction. The
 * player's position comes through an event query, which one test answers with nobody.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/core/Events.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/CannonController.h"
#include "game/enemies/EnemyCannonController.h"
#include "game/enemies/EnemyMissileController.h"
#include "game/enemies/MissileLauncherController.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector3;

// Answers the hub's player query last, with nobody.
struct NoPlayer {
    engine::Transform* Answer() { return nullptr; }
};

// The player marker stands at (0, 1, 40); the mounts are placed along the road behind it.
class WeaponMountTest : public EnemyTestWorld {
protected:
    // The mount sits on the cannon's own object and the turret is a child of it. Range, gun and
    // turret are filled in before the next frame runs, since the mount works from them.
    game::EnemyCannonController& CannonMount(Vector3 at, float range) {
        game::CannonController& cannon = Mount<game::CannonController>(at);
        engine::GameObject& pursuer = cannon.GetGameObject();
        auto& mount = pursuer.AddComponent<game::EnemyCannonController>();
        mount.Range = range;
        mount.CannonGun = &cannon;
        mount.Turret = &Create("Turret", &pursuer).GetTransform();
        return mount;
    }
    game::EnemyMissileController& MissileMount(Vector3 at, float range) {
        game::MissileLauncherController& launcher = Mount<game::MissileLauncherController>(at);
        auto& mount = launcher.GetGameObject().AddComponent<game::EnemyMissileController>();
        mount.Range = range;
        mount.MissileLauncher = &launcher;
        return mount;
    }
};

struct RangeCase {
    const char* Name;
    float Behind; // units from the player
    bool Fires;
};

class MountRangeTest : public WeaponMountTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MountRangeTest, APlayerAtExactlyTheRangeIsFiredAtAndOneJustBeyondIsNot) {
    const RangeCase& c = GetParam();
    Prewarm();
    auto& cannon = CannonMount({0.0f, 1.0f, 40.0f - c.Behind}, 30.0f);
    // Placed 300 units to the side, the launcher is out of its range of 30 while the cannon is
    // tested, so one player can serve both mounts in turn.
    auto& missiles = MissileMount({300.0f, 1.0f, 40.0f - c.Behind}, 30.0f);
    const int shotsBefore = Count("Shot");
    Frames(2);
    // Two frames have passed, so the weapon is initialised and a drop over the next frame can come
    // just from the mount firing.
    const float countdown = cannon.CannonGun->Countdown();
    Frames(1);
    EXPECT_EQ(cannon.CannonGun->Countdown() < countdown, c.Fires) << "the cannon counts down only in range";
    Player->GetTransform().SetPosition({300.0f, 1.0f, 40.0f}); // now the launcher's, far from the cannon
    Frames(1);
    // A new shot here is the launcher's: the cannon waits about 15 frames before its first, and no
    // more than four have run.
    EXPECT_EQ(Count("Shot") > shotsBefore, c.Fires) << "the launcher fires at once in range";
    if (c.Fires) {
        const Vector3 fired = missiles.MissileLauncher->LastTarget();
        // The launcher is given an offset, not a place: a mount at z = 10 with the player at z =
        // 40 yields (0, 0, 30).
        EXPECT_NEAR(glm::length(fired - Vector3(0.0f, 0.0f, c.Behind)), 0.0f, 1e-3f)
            << "along the vector from the pursuer to the player";
    }
}

INSTANTIATE_TEST_SUITE_P(Mounts, MountRangeTest,
                         ::testing::Values(RangeCase{"AtTheRange", 30.0f, true},
                                           RangeCase{"JustBeyond", 30.02f, false},
                                           RangeCase{"WellInside", 5.0f, true}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST_F(WeaponMountTest, TheTurretSwingsRoundToFaceThePlayerAcrossTheGround) {
    auto& mount = CannonMount({0.0f, 1.0f, 0.0f}, 10.0f); // out of range: aiming goes on regardless
    // From the mount the player lies at (30, 11, 30). Dropping the height leaves (1, 0, 1) once
    // normalised, which is the heading expected below.
    Player->GetTransform().SetPosition({30.0f, 12.0f, 30.0f});
    Frames(1);
    const Vector3 first = mount.Turret->Forward();
    Frames(1);
    EXPECT_GT(engine::Angle(first, mount.Turret->Forward()), 1.0f) << "turning, not snapping";
    Frames(60);
    const Vector3 facing = mount.Turret->Forward();
    EXPECT_NEAR(engine::Angle(facing, engine::Normalized({1.0f, 0.0f, 1.0f})), 0.0f, 0.5f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f) << "level: the player's height does not tilt it";
}

TEST_F(WeaponMountTest, WithNoPlayerAnsweringTheMountsDoNothing) {
    Prewarm();
    auto& cannon = CannonMount({0.0f, 1.0f, 20.0f}, 100.0f);
    MissileMount({3.0f, 1.0f, 20.0f}, 100.0f);
    NoPlayer nobody;
    // Subscribed after the fixture's own answer, so that this one is the last given.
    game::Events::OnGetPlayerTransform.Subscribe({&nobody, &NoPlayer::Answer});
    Frames(30);
    // Must name the same object and method as the subscription, and must run before nobody goes
    // out of scope, as the hub was given its address.
    game::Events::OnGetPlayerTransform.Unsubscribe({&nobody, &NoPlayer::Answer});
    EXPECT_EQ(Count("Shot"), 0);
    // The player is 20 units away and the range is 100, so distance does not hold the cannon back.
    // A countdown still equal to the full interval shows that it was not asked to fire even once.
    EXPECT_EQ(cannon.CannonGun->Countdown(), cannon.CannonGun->WeaponData->FireRate);
    EXPECT_NEAR(engine::Angle(cannon.Turret->Forward(), {0.0f, 0.0f, 1.0f}), 0.0f, 1e-3f);
}

} // namespace
