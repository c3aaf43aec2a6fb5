#pragma once

#include "game/vehicle/VehicleTestWorld.h"

#include "game/data/Enums.h"

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"

#include <string>

namespace engine {
class Transform;
}

// A vehicle test world with the weapons configured (every interval 0.25 s; cannon and launcher throw
// "Projectiles/TestShell", the gatling gun "Effects/TestBullet", each with its "Effects/TestFlash"), a
// missile "Projectiles/TestMissile", and a player marker tagged "Player" that answers the hub.
// Every shot and bullet is tagged "Shot"; impacts and explosions are tagged "Effect".
class EnemyTestWorld : public VehicleTestWorld {
protected:
    EnemyTestWorld();
    ~EnemyTestWorld() override;

    // A pursuer at `at` carrying the weapon of type T on a muzzle 2 units up, woken.
    template <class T> T& Mount(engine::Vector3 at = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& pursuer = MountObject(at);
        T& weapon = pursuer.AddComponent<T>();
        Wire(weapon, pursuer);
        pursuer.SetActive(true);
        return weapon;
    }
    // An instance of a projectile template at `at`, facing +z.
    engine::GameObject& Spawn(const std::string& path, engine::Vector3 at);
    // Loads every test template now, so later loads are delivered inside the call.
    void Prewarm();
    int Count(const std::string& tag) const;
    // The shipped assets folder and weapons configuration in place of the test ones.
    void UseShippedWeapons();

    engine::GameObject* Player = nullptr;

private:
    engine::GameObject& MountObject(engine::Vector3 at);
    template <class T> void Wire(T& weapon, engine::GameObject& pursuer) {
        weapon.SpawnLocatorMuzzleFlare = pursuer.GetTransform().Find("Muzzle");
        weapon.SpawnLocator = weapon.SpawnLocatorMuzzleFlare;
        WireCollider(weapon, pursuer);
    }
    template <class T> void WireCollider(T& weapon, engine::GameObject& pursuer) {
        if constexpr (requires { weapon.Collider; }) {
            weapon.Collider = MountCollider(pursuer);
        }
    }
    engine::Collider* MountCollider(engine::GameObject& pursuer);
    engine::Transform* AnswerPlayer();
};
