#pragma once

#include "game/data/Enums.h"
#include "game/enemies/IWeapon.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {
class Transform;
}

namespace game {

struct WeaponData;

// A weapon on a pursuer's template. It counts its fire interval down on game time, and only while its
// mount keeps firing, so leaving range or pausing the game holds the next shot back.
class BaseWeaponController : public engine::Component, public IWeapon {
public:
    engine::Ref<engine::Transform> ShellLocator;
    engine::Ref<engine::Transform> SpawnLocator;
    engine::Ref<engine::Transform> SpawnLocatorMuzzleFlare;

    // Null while uninitialised or when the configuration lists no such weapon (it then never fires).
    const game::WeaponData* WeaponData = nullptr;
    game::WeaponType WeaponType = game::WeaponType::None;

    game::WeaponType GetWeaponType() const override { return WeaponType; }
    bool GetCanShoot() const override { return m_fireRate <= 0.0f; }
    void Reload() override {}
    virtual void InitializeWeapon(game::WeaponType weapon);

    void Describe(engine::FieldVisitor& v) override;
    // Each weapon initialises itself with its own type on its first frame.
    void Start() override;

    float Countdown() const { return m_fireRate; }
    engine::Vector3 LastTarget() const { return m_target; }

protected:
    virtual game::WeaponType OwnType() const = 0;
    // The countdown right after initialising.
    virtual float FirstCountdown() const;

    // Counts one frame down; true when a shot is due, which stores `target` and restarts the interval.
    bool CountDown(engine::Vector3 target);
    // Where shots and flashes appear, as children: the muzzle, or the weapon itself without one.
    engine::Transform& Muzzle();

    float m_fireRate = 0.0f;
    engine::Vector3 m_target{0.0f};
};

} // namespace game
