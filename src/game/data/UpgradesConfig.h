#pragma once

#include "engine/assets/FieldVisitor.h"

#include <string_view>
#include <vector>

namespace game {

ENGINE_ENUM(UpgradeType, Speed, Handling, Strength)

struct UpgradeData {
    game::UpgradeType UpgradeType = game::UpgradeType::Speed;
    int CostMultiplier = 1; // authored between 1 and 10
    int BaseCost = 0;       // coins

    void Describe(engine::FieldVisitor& v);
};

// Vehicle upgrades as designed; nothing in the game buys them yet.
class UpgradesConfig {
public:
    static constexpr std::string_view kTypeName = "UpgradesConfig";

    std::vector<UpgradeData> Upgrades;

    void Describe(engine::FieldVisitor& v) { v.Field("Upgrades", Upgrades); }
    void Initialize();
};

} // namespace game
