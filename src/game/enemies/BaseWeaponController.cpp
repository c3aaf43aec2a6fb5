/*
 * Looks up a weapon's configuration and times its shots. Start initialises the weapon with the
 * type its subclass names, and CountDown then has to be called once per frame, since it subtracts
 * that frame's time from m_fireRate.
 */
#include "game/enemies/BaseWeaponController.h"

#include "game/data/Configs.h"
#include "game/data/WeaponsConfig.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void BaseWeaponController::Describe(engine::FieldVisitor& v) {
    v.Field("ShellLocator", ShellLocator);
    v.Field("SpawnLocator", SpawnLocator);
    v.Field("SpawnLocatorMuzzleFlare", SpawnLocatorMuzzleFlare);
}

void BaseWeaponController::Start() {
    InitializeWeapon(OwnType());
}

void BaseWeaponController::InitializeWeapon(game::WeaponType weapon) {
    WeaponType = weapon;
    WeaponData = Configs::WeaponsConfig ? Configs::WeaponsConfig->GetWeapon(weapon) : nullptr;
    if (!WeaponData) {
        engine::Log::Error("{}: the weapons configuration lists no {}, so it never fires",
                           GetGameObject().Path(), engine::EnumName(weapon));
    }
    // Comes after the lookup because FirstCountdown reads WeaponData.
    m_fireRate = FirstCountdown();
    engine::Log::Info("{} Initialized...", engine::EnumName(weapon));
}

float BaseWeaponController::FirstCountdown() const {
    return WeaponData ? WeaponData->FireRate : 0.0f;
}

bool BaseWeaponController::CountDown(engine::Vector3 target) {
    m_fireRate -= engine::Time::DeltaTime();
    // Without configuration the countdown still runs below zero, but no shot is ever due.
    if (m_fireRate > 0.0f || !WeaponData) {
        return false;
    }
    m_target = target;
    // With a FireRate of 0.25, a countdown of 0.01 and a frame of 0.03, the result is -0.02: the
    // shot is due and the next interval starts at 0.25, not 0.23.
    m_fireRate = WeaponData->FireRate; // the overshoot is dropped
    return true;
}

engine::Transform& BaseWeaponController::Muzzle() {
    return SpawnLocatorMuzzleFlare ? *SpawnLocatorMuzzleFlare : GetTransform();
}

} // namespace game
