/*
 * Fires shells and missiles in a test world and checks their speed, contacts, homing, time limits
 * and hit reports. Launch spawns a projectile, aims it and routes its callback into Reported,
 * while Hub counts the damage messages; each test then steps time and compares these with what is
 * left in the world. Tests that set the time scale to zero do so to tell real-time timers from
 * scaled ones, and put it back to one because the setting is global. The last two tests fire
 * through a mounted CannonController and read the outcome from the log.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/enemies/CannonController.h"
#include "game/enemies/CannonProjectileController.h"
#include "game/enemies/MissileProjectileController.h"
#include "game/vehicle/VehicleHubSpy.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <optional>
#include <string>

namespace {

class ProjectilesTest : public EnemyTestWorld {
protected:
    ProjectilesTest() { Prewarm(); }

    // Launches the shell or missile at `path` from `at` along `direction`; the report lands in Reported.
    template <class T> T& Launch(const std::string& path, engine::Vector3 at, engine::Vector3 direction) {
        // The component is dereferenced at once, so `path` must name a template whose spawned
        // object carries a T. The returned reference is good only while the projectile exists, so
        // its removal has to be checked by name through the world.
        T& projectile = *Spawn(path, at).template GetComponent<T>();
        projectile.SetTarget(direction, [this](bool hit) { Reported = hit; });
        return projectile;
    }

    // Empty until the callback runs, which keeps "nothing reported yet" apart from a reported
    // miss. A later report overwrites an earlier one.
    std::optional<bool> Reported;
    VehicleHubSpy Hub;
};

// The speed is 2.5 times the length of the direction vector: 40 gives 100 and 4 gives 10.
struct LaunchCase {
    float Distance;
    float Speed;
};

class ShellLaunchTest : public ProjectilesTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ShellLaunchTest, LeavesAtTwoAndAHalfTimesTheDistance) {
    auto& shell = Launch<game::CannonProjectileController>("Projectiles/TestShell", {0.0f, 50.0f, 0.0f},
                                                           {GetParam().Distance, 0.0f, 0.0f});
    Ticks(1);
    EXPECT_NEAR(glm::length(shell.m_rigidbody->Velocity()), GetParam().Speed, 1e-3f);
    // For unit vectors, a dot product above 0.999 allows about 2.6 degrees between the shell's
    // nose and its direction of flight.
    EXPECT_GT(glm::dot(shell.GetTransform().Forward(), engine::Vector3(1.0f, 0.0f, 0.0f)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShellLaunchTest,
                         ::testing::Values(LaunchCase{40.0f, 100.0f}, LaunchCase{4.0f, 10.0f}));

// The two flags are separate because a building stops the shell without costing the player any
// damage.
struct ContactCase {
    const char* Tag;
    bool Stops;
    bool HitsPlayer;
};

class ShellContactTest : public ProjectilesTest, public ::testing::WithParamInterface<ContactCase> {};

// Fast, and a wall far thinner than a physics step's travel: only a continuous sweep stops it.
TEST_P(ShellContactTest, StopsAtTaggedObjectsAndHurtsOnlyThePlayerThroughAThinWall) {
    const ContactCase& c = GetParam();
    Block(c.Tag, {0.0f, 2.0f, 10.0f}, {6.0f, 6.0f, 0.1f});
    auto& shell = Launch<game::CannonProjectileController>("Projectiles/TestShell", {0.0f, 2.0f, 0.0f},
                                                           {0.0f, 0.0f, 60.0f}); // 150 units per second
    // At 150 units per second this is 75 units of travel, so a shell that slipped through the wall
    // at z = 10 would be far beyond it by now.
    Seconds(0.5);
    const bool stopped = !shell.GetGameObject().ActiveSelf();
    EXPECT_EQ(stopped, c.Stops);
    // An ignored object ends nothing, so there must be no report; the log names the tag, and the
    // checks on a stopped shell do not apply.
    if (!c.Stops) {
        EXPECT_TRUE(Logged.Contains("Untagged"));
        EXPECT_FALSE(Reported.has_value());
        return;
    }
    EXPECT_LT(shell.GetTransform().Position().z, 10.0f); // it never got through
    // Both stopping tags must report, false for Building and true for Player. Comparing with a
    // filled optional also fails if no report came.
    EXPECT_EQ(Reported, std::optional<bool>(c.HitsPlayer));
    EXPECT_EQ(Hub.Count("DealDamage 50"), c.HitsPlayer ? 1 : 0);
    // Asserted rather than expected, because front() below needs a list that is not empty.
    ASSERT_EQ(Count("Effect"), 1);
    EXPECT_LT(TheWorld->FindGameObjectsWithTag("Effect").front()->GetTransform().Position().z, 10.0f);
    // This ends 3.6 seconds after launch, short of the five seconds allowed to a shell that hits
    // nothing, so that limit cannot explain the removal.
    Seconds(3.1);
    EXPECT_EQ(TheWorld->Find("Shell"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tags, ShellContactTest,
                         ::testing::Values(ContactCase{"Untagged", false, false},
                                           ContactCase{"Building", true, false},
                                           ContactCase{"Player", true, true}),
                         [](const auto& param) { return std::string(param.param.Tag); });

TEST_F(ProjectilesTest, AFastShellNeverPassesThroughTheCar) {
    TestCar car = PlayerCar({0.0f, 0.0f, 12.0f});
    Frames(2);
    auto& shell = Launch<game::CannonProjectileController>("Projectiles/TestShell", {0.0f, 0.8f, 0.0f},
                                                           {0.0f, 0.0f, 80.0f}); // 200 units per second
    // At 200 units per second this covers 60 units, five times the distance to the car at z = 12.
    Seconds(0.3);
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
    EXPECT_LT(shell.GetTransform().Position().z, car.Position().z);
    EXPECT_EQ(Reported, std::optional<bool>(true));
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1);
}

TEST_F(ProjectilesTest, AShellThatHitsNothingIsGoneFiveSecondsOfRealTimeAfterLaunch) {
    // With scaled time standing still, only a timer that runs on real time can remove the shell.
    engine::Time::SetTimeScale(0.0f);
    Launch<game::CannonProjectileController>("Projectiles/TestShell", {0.0f, 50.0f, 0.0f},
                                             {0.0f, 0.0f, 40.0f});
    // The checks at 4.9 and 5.1 seconds bracket the limit from both sides.
    Seconds(4.9);
    EXPECT_NE(TheWorld->Find("Shell"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(TheWorld->Find("Shell"), nullptr);
    // A failed EXPECT does not leave the test, so this reset is still reached and later tests run
    // at normal speed.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProjectilesTest, AMissilePassesThroughItsLauncherForTwoSecondsOfRealTime) {
    Mount<game::CannonController>({0.0f, 0.0f, 3.0f}); // a pursuer right in front of the muzzle
    Player->GetTransform().SetPosition({0.0f, 1.0f, 400.0f});
    auto& missile = Launch<game::MissileProjectileController>("Projectiles/TestMissile", {0.0f, 0.5f, 0.0f},
                                                              {0.0f, 0.0f, 400.0f});
    Seconds(0.5);
    EXPECT_GT(missile.GetTransform().Position().z, 5.0f); // through the pursuer's body
    EXPECT_TRUE(missile.m_collider->IsTrigger());

    engine::Time::SetTimeScale(0.0f); // pausing freezes the flight, not the timer
    const engine::Vector3 paused = missile.GetTransform().Position();
    // Together with the flight above this makes 2.1 seconds, just past the two-second limit,
    // although the missile flew for only 0.5 of them.
    Seconds(1.6);
    EXPECT_FALSE(missile.m_collider->IsTrigger());
    EXPECT_EQ(missile.GetTransform().Position(), paused);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProjectilesTest, AMissileThatFindsNothingExplodesFiveSecondsOfRealTimeAfterLaunch) {
    Player->GetTransform().SetPosition({0.0f, 400.0f, 4000.0f});
    engine::Time::SetTimeScale(0.0f);
    Launch<game::MissileProjectileController>("Projectiles/TestMissile", {0.0f, 50.0f, 0.0f},
                                              {0.0f, 0.0f, 1.0f});
    Seconds(4.9);
    EXPECT_NE(TheWorld->Find("Missile"), nullptr);
    EXPECT_FALSE(Reported.has_value());
    Seconds(0.2);
    EXPECT_EQ(TheWorld->Find("Missile"), nullptr);
    // Running out of time counts as a miss: the callback gets false and the effect plays, but no
    // damage is sent.
    EXPECT_EQ(Reported, std::optional<bool>(false));
    EXPECT_EQ(Count("Effect"), 1);
    EXPECT_EQ(Hub.Count("DealDamage 50"), 0);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ProjectilesTest, AMissileFollowsAPlayerWhoMovesAndHitsOnce) {
    Player->GetTransform().SetPosition({40.0f, 49.0f, 40.0f});
    auto& missile = Launch<game::MissileProjectileController>("Projectiles/TestMissile", {0.0f, 50.0f, 0.0f},
                                                              {-1.0f, 0.0f, 0.0f}); // facing away
    Ticks(1); // the launch turns it towards the aim
    // The missile aims at the player's position plus one unit on each axis. From (0, 50, 0) to a
    // player at (40, 49, 40) that is (41, 0, 41), a level course.
    const engine::Vector3 aim =
        Player->GetTransform().Position() - missile.GetTransform().Position() + engine::Vector3(1.0f);
    EXPECT_GT(glm::dot(missile.GetTransform().Forward(), glm::normalize(aim)), 0.999f);

    Player->GetTransform().SetPosition({-30.0f, 49.0f, 30.0f}); // well off the line it flies on
    Seconds(3.0);
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1);
    EXPECT_EQ(Reported, std::optional<bool>(true));
    EXPECT_EQ(TheWorld->Find("Missile"), nullptr);
    EXPECT_EQ(Count("Effect"), 1);
    Seconds(3.0); // the self-destruct was cancelled with the end
    // Six seconds have passed since launch. A timer still running would have replaced the report
    // with false and added a second effect.
    EXPECT_EQ(Reported, std::optional<bool>(true));
    EXPECT_EQ(Count("Effect"), 1);
}

TEST_F(ProjectilesTest, AMissileWhosePlayerIsGoneFliesStraightOnAndWithoutAnEffectStillEnds) {
    // With the one-unit offset on each axis the aim is (0, 0, 400), straight along +z.
    Player->GetTransform().SetPosition(
        {-1.0f, 49.0f, 400.0f}); // level ahead, so it flies clear of the ground
    auto& missile = Launch<game::MissileProjectileController>("Projectiles/TestMissile", {0.0f, 50.0f, 0.0f},
                                                              {0.0f, 0.0f, 40.0f});
    missile.m_particleSystem.ResourcePath.clear();
    Ticks(2);
    const engine::Vector3 velocity = missile.m_rigidbody->Velocity();
    TheWorld->Destroy(*Player);
    Seconds(1.0);
    // The difference is taken between vectors, so a turn is caught as well as a change of speed.
    EXPECT_LT(glm::length(missile.m_rigidbody->Velocity() - velocity), 1e-3f);
    // More than 5.1 seconds after launch, so the time limit has ended the flight even though there
    // is no player and no effect.
    Seconds(4.1);
    EXPECT_EQ(TheWorld->Find("Missile"), nullptr);
    EXPECT_EQ(Reported, std::optional<bool>(false));
    EXPECT_EQ(Count("Effect"), 0);
}

struct ProximityCase {
    float Horizontal;
    bool Hits;
};

class MissileProximityTest : public ProjectilesTest, public ::testing::WithParamInterface<ProximityCase> {};

// The missile hangs 50 units above the player, so a distance that included height would never come
// under two units. Only the horizontal offset differs between the cases, 1.9 inside the limit and
// 2.1 outside.
TEST_P(MissileProximityTest, HitsWithinTwoUnitsAcrossWhateverTheHeight) {
    Player->GetTransform().SetPosition({GetParam().Horizontal, 10.0f, 0.0f});
    auto& missile = Launch<game::MissileProjectileController>("Projectiles/TestMissile", {0.0f, 60.0f, 0.0f},
                                                              {0.0f, -1.0f, 0.0f});
    // Keeps the missile from moving, so the horizontal distance stays as the case sets it.
    missile.m_missileSpeed = 0.0f;
    Frames(1);
    EXPECT_EQ(Hub.Count("DealDamage 50"), GetParam().Hits ? 1 : 0);
    EXPECT_EQ(Reported.has_value(), GetParam().Hits);
}

INSTANTIATE_TEST_SUITE_P(Distances, MissileProximityTest,
                         ::testing::Values(ProximityCase{1.9f, true}, ProximityCase{2.1f, false}));

TEST_F(ProjectilesTest, ALauncherReportsTheHitInTheLog) {
    State = game::GameState::Start;
    Player->GetTransform().SetPosition({0.0f, 2.0f, 20.0f});
    // The wall carries the tag that counts as a hit and stands where the player is.
    Block("Player", {0.0f, 2.0f, 20.0f}, {3.0f, 3.0f, 0.2f});
    auto& cannon = Mount<game::CannonController>();
    Frames(1);
    // Fire is called on 16 frames in a row, yet the test expects damage from exactly one shot.
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        cannon.Fire({0.0f, 0.0f, 20.0f});
    }
    Seconds(0.5);
    EXPECT_TRUE(Logged.Contains("Target Hit: True"));
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1);
}

TEST_F(ProjectilesTest, AShellLeavesFromInsideItsOwnPursuer) {
    State = game::GameState::Start;
    Block("Player", {0.0f, 3.0f, 20.0f}, {3.0f, 3.0f, 0.2f});
    auto& cannon = Mount<game::CannonController>({0.0f, 3.0f, 0.0f});
    cannon.SpawnLocatorMuzzleFlare->SetLocalPosition({0.0f, 0.0f, 0.0f}); // inside the pursuer's box
    Frames(1);
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        cannon.Fire({0.0f, 0.0f, 20.0f});
    }
    Seconds(0.5);
    EXPECT_TRUE(Logged.Contains("Target Hit: True"));
    // A shell that struck its own pursuer would report a miss, so a single such line in the log
    // fails the test.
    EXPECT_FALSE(Logged.Contains("Target Hit: False"));
    EXPECT_EQ(Hub.Count("DealDamage 50"), 1);
}

} // namespace
