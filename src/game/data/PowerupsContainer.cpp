#include "game/data/PowerupsContainer.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace game {

void PowerupConfig::Describe(engine::FieldVisitor& v) {
    v.Field("Powerup", Powerup);
    v.Field("PowerupType", PowerupType);
    v.Field("Weight", Weight);
    v.Field("Value", Value);
    v.Field("MinValue", MinValue);
    v.Field("MaxValue", MaxValue);
    v.Field("RandomValue", RandomValue);
    v.Field("Duration", Duration);
    v.AssetField("HighlightIcon", HighlightIcon);
    v.Field("HighlightColor", HighlightColor);
    v.AssetField("PickupPrefab", PickupPrefab.ResourcePath);
}

void PowerupsContainer::Initialize() {
    std::map<game::Powerup, const PowerupConfig*> cached;
    for (const PowerupConfig& config : Powerups) {
        if (!cached.emplace(config.Powerup, &config).second) {
            throw std::invalid_argument("PowerupsContainer lists " + engine::EnumName(config.Powerup) +
                                        " twice");
        }
    }
    CachedPowerups = std::move(cached);
    engine::Log::Info("PowerupsContainer Initialized...");
}

const PowerupConfig& PowerupsContainer::GetPowerupConfig(game::Powerup powerup) const {
    auto found = CachedPowerups.find(powerup);
    if (found == CachedPowerups.end()) {
        throw std::out_of_range("PowerupsContainer has no record for " + engine::EnumName(powerup));
    }
    return *found->second;
}

} // namespace game
