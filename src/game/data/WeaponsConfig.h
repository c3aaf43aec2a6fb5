#pragma once

#include "game/data/Enums.h"
#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"

#include <map>
#include <string_view>
#include <vector>

namespace game {

struct WeaponData {
    game::WeaponType WeaponType = game::WeaponType::None;
    float FireRate = 0.25f; // seconds between two shots
    Resource<engine::GameObject> Projectile;
    Resource<engine::GameObject> MuzzleParticleSystem;

    void Describe(engine::FieldVisitor& v);
};

class WeaponsConfig {
public:
    static constexpr std::string_view kTypeName = "WeaponsConfig";

    std::vector<WeaponData> Weapons;
    std::map<game::WeaponType, const WeaponData*> Inventory; // filled by Initialize

    void Describe(engine::FieldVisitor& v) { v.Field("Weapons", Weapons); }
    // Throws std::invalid_argument naming a weapon type listed twice.
    void Initialize();

    const WeaponData* GetWeapon(game::WeaponType weapon) const;
};

} // namespace game
