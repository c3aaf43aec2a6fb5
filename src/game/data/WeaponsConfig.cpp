/*
 * Reads the weapon records and indexes them by type. Inventory points into Weapons, so GetWeapon
 * returns null until Initialize has run, and Weapons must stay unchanged after it.
 */
#include "game/data/WeaponsConfig.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace game {

void WeaponData::Describe(engine::FieldVisitor& v) {
    v.Field("WeaponType", WeaponType);
    v.Field("FireRate", FireRate);
    v.AssetField("Projectile", Projectile.ResourcePath);
    v.AssetField("MuzzleParticleSystem", MuzzleParticleSystem.ResourcePath);
}

void WeaponsConfig::Initialize() {
    engine::Log::Info("WeaponsConfig ---> Initialized...");
    Inventory.clear();
    for (const WeaponData& weapon : Weapons) {
        // emplace keeps an existing entry and returns false, so a repeated type throws while the
        // first record stays indexed.
        if (!Inventory.emplace(weapon.WeaponType, &weapon).second) {
            throw std::invalid_argument("WeaponsConfig lists " + engine::EnumName(weapon.WeaponType) +
                                        " twice");
        }
    }
}

const WeaponData* WeaponsConfig::GetWeapon(game::WeaponType weapon) const {
    auto found = Inventory.find(weapon);
    return found == Inventory.end() ? nullptr : found->second;
}

} // namespace game
