/*
 * Builds the world that the enemy weapon tests run in: projectile and effect templates written as
 * assets, a weapons configuration that refers to them by path, and a player marker that answers
 * the hub's question for the player's transform. The constructor sets all of this up, and tests
 * then mount a weapon on a pursuer or spawn a projectile directly. Weapons find their templates
 * through the shared configuration, which a test can exchange for the shipped one.
 */
#include "game/enemies/EnemyTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/data/WeaponsConfig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Records.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A box, not a sphere: a lone sphere sweeps continuously whatever its body says, so a box shows
// whether the projectile turns the sweep on itself.
const char* const kShell = R"({"name": "Shell", "tag": "Shot",
  "components": [{"type": "Rigidbody", "Mass": 1, "UseGravity": false, "AngularDrag": 0},
                 {"type": "BoxCollider", "Size": [0.2, 0.2, 0.2]},
                 {"type": "CannonProjectileController", "m_collider": "", "m_rigidbody": "",
                  "m_particleSystem": "Effects/TestImpact"}]})";
// The launcher configured below throws the shell, so a test gets this template by naming its path,
// for example in Spawn.
const char* const kMissile = R"({"name": "Missile", "tag": "Shot",
  "components": [{"type": "Rigidbody", "Mass": 1, "UseGravity": false},
                 {"type": "BoxCollider", "Size": [0.2, 0.2, 0.6]},
                 {"type": "MissileProjectileController", "m_collider": "", "m_rigidbody": "",
                  "m_particleSystem": "Effects/TestImpact", "m_missileSpeed": 30}]})";
// Has no controller of its own; the tag is what lets Count find it.
const char* const kBullet = R"({"name": "Bullet", "tag": "Shot",
  "components": [{"type": "Rigidbody", "Mass": 0.1, "UseGravity": false}, {"type": "SphereCollider", "Radius": 0.05}]})";
// Left untagged, so muzzle flashes do not add to the counts of "Shot" or "Effect".
const char* const kFlash =
    R"({"name": "Flash", "components": [{"type": "ParticleSystem", "PlayOnAwake": false}]})";
const char* const kImpact =
    R"({"name": "Impact", "tag": "Effect", "components": [{"type": "ParticleSystem"}]})";

// Must list each template the constructor writes: one left out would still arrive a frame late on
// its first load after Prewarm.
const char* const kPaths[] = {"Projectiles/TestShell", "Projectiles/TestMissile", "Effects/TestBullet",
                              "Effects/TestFlash", "Effects/TestImpact"};

game::WeaponData Weapon(game::WeaponType type, const char* projectile) {
    game::WeaponData data;
    data.WeaponType = type;
    data.FireRate = 0.25f;
    data.Projectile.ResourcePath = projectile;
    data.MuzzleParticleSystem.ResourcePath = "Effects/TestFlash";
    return data;
}

} // namespace

// The base class has already made the world and the asset folder used here. The configuration is
// initialized before it is published, and Player is set before the subscription that hands out its
// transform.
EnemyTestWorld::EnemyTestWorld() {
    Assets.Write("Projectiles/TestShell", kShell);
    Assets.Write("Projectiles/TestMissile", kMissile);
    Assets.Write("Effects/TestBullet", kBullet);
    Assets.Write("Effects/TestFlash", kFlash);
    Assets.Write("Effects/TestImpact", kImpact);
    auto weapons = std::make_shared<game::WeaponsConfig>();
    weapons->Weapons = {Weapon(game::WeaponType::Cannon, "Projectiles/TestShell"),
                        Weapon(game::WeaponType::MissileLauncher, "Projectiles/TestShell"),
                        Weapon(game::WeaponType::GattlingGun, "Effects/TestBullet")};
    weapons->Initialize();
    game::Configs::WeaponsConfig = weapons;
    Player = &Create("Player");
    Player->SetTag("Player");
    Player->GetTransform().SetPosition({0.0f, 1.0f, 40.0f});
    game::Events::OnGetPlayerTransform.Subscribe({this, &EnemyTestWorld::AnswerPlayer});
}

// The event is static and outlives the fixture, so an entry left behind would call into a
// destroyed object during a later test.
EnemyTestWorld::~EnemyTestWorld() {
    game::Events::OnGetPlayerTransform.Unsubscribe({this, &EnemyTestWorld::AnswerPlayer});
}

// Reads the asset within the call and bypasses the ResourceLoader, so it needs neither Prewarm nor
// a frame in between.
engine::GameObject& EnemyTestWorld::Spawn(const std::string& path, engine::Vector3 at) {
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow(path, error);
    EXPECT_TRUE(asset) << error;
    return *engine::Instantiate(*asset, nullptr, at, engine::kIdentityRotation);
}

void EnemyTestWorld::Prewarm() {
    for (const char* path : kPaths) {
        game::ResourceLoader::Load(path, nullptr);
    }
    // A first load is delivered in a later frame, so one has to pass before the templates are
    // ready.
    Frames(1);
}

void EnemyTestWorld::UseShippedWeapons() {
    // The root has to change before the load below, which would otherwise look in the test's own
    // assets.
    engine::AssetRoot::Set(std::string(HEATRUN_SOURCE_DIR) + "/assets");
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow("WeaponsConfig", error);
    // Leaves this function only: the calling test runs on, with the test weapons still configured.
    ASSERT_TRUE(asset) << error;
    auto weapons = std::make_shared<game::WeaponsConfig>();
    std::vector<std::string> errors;
    EXPECT_TRUE(engine::ReadRecord(*asset, *weapons, errors)) << ::testing::PrintToString(errors);
    weapons->Initialize();
    game::Configs::WeaponsConfig = weapons;
}

// Covers the whole world, so a test with earlier shots compares against a count taken beforehand.
int EnemyTestWorld::Count(const std::string& tag) const {
    return static_cast<int>(TheWorld->FindGameObjectsWithTag(tag).size());
}

engine::GameObject& EnemyTestWorld::MountObject(engine::Vector3 at) {
    engine::GameObject& pursuer = Create("Pursuer");
    // Stays inactive until Mount has added the weapon and wired its fields; woken earlier, the
    // weapon would start without its muzzle and collider.
    pursuer.SetActive(false);
    pursuer.SetTag("Enemy");
    pursuer.GetTransform().SetPosition(at);
    pursuer.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
    // Wire looks this child up by name, so the name must match there.
    Create("Muzzle", &pursuer).GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    return pursuer;
}

// Returns the box added by MountObject. Being defined here, it spares the header from including
// BoxCollider.
engine::Collider* EnemyTestWorld::MountCollider(engine::GameObject& pursuer) {
    return pursuer.GetComponent<engine::BoxCollider>();
}

engine::Transform* EnemyTestWorld::AnswerPlayer() {
    return &Player->GetTransform();
}
