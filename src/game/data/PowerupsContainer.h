#pragma once

#include "game/data/Enums.h"
#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One power-up that can be placed as a pickup.
struct PowerupConfig {
    game::Powerup Powerup = game::Powerup::Health;
    game::PowerupType PowerupType = game::PowerupType::TimedInfinite;
    float Weight = 0.0f; // relative pick weight; never 0
    int Value = 0;       // fixed amount
    int MinValue = 0;    // random amount, included
    int MaxValue = 0;    // random amount, excluded
    bool RandomValue = false;
    float Duration = 10.0f;    // seconds, for timed power-ups
    std::string HighlightIcon; // sprite resource path
    engine::Color HighlightColor{0.0f, 0.0f, 0.0f, 0.0f};
    Resource<engine::GameObject> PickupPrefab;

    void Describe(engine::FieldVisitor& v);
};

class PowerupsContainer {
public:
    static constexpr std::string_view kTypeName = "PowerupsContainer";

    std::vector<PowerupConfig> Powerups; // in designer order
    using PowerupLookup = std::map<game::Powerup, const PowerupConfig*>;
    PowerupLookup CachedPowerups; // filled by Initialize

    void Describe(engine::FieldVisitor& v) { v.Field("Powerups", Powerups); }
    // Throws std::invalid_argument naming a power-up listed twice.
    void Initialize();
    // The checks Initialize makes, over the whole list: one line per problem, with its JSON path.
    void Validate(std::vector<std::string>& problems) const;

    // Throws std::out_of_range naming a power-up that has no record.
    const PowerupConfig& GetPowerupConfig(game::Powerup powerup) const;

private:
    std::vector<std::string> FillCache(PowerupLookup& cache) const;
};

} // namespace game
