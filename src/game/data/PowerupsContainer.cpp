/*
 * Holds the designers' power-up records and picks one by key, by even chance or by weight.
 * Initialize must run once Powerups is filled, because record lookups go through the map it
 * builds. Both random picks yield only an enum value, which GetPowerupConfig then turns into a
 * record. The map points into Powerups, so adding, removing or reordering records afterwards calls
 * for another Initialize.
 */
#include "game/data/PowerupsContainer.h"

#include "game/data/ResourceLoader.h"
#include "game/data/WeightedRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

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

int PowerupConfig::GetValue() const {
    // The timed test comes first, so RandomValue and the amounts are ignored for a timed power-up.
    // Otherwise MinValue 5 with MaxValue 8 draws 5, 6 or 7.
    if (IsTimedPowerup()) {
        return -1;
    }
    return RandomValue ? engine::Random::Range(MinValue, MaxValue) : Value;
}

void PowerupConfig::GetPickupPrefab(
    std::function<void(std::shared_ptr<const engine::Asset>)> callback) const {
    ResourceLoader::Load<engine::GameObject>(PickupPrefab.ResourcePath, std::move(callback));
}

int PowerupsContainer::Max() {
    // The count is one past the largest member only while the enum's numbers run from 0 without
    // gaps; the cast in GetRandomPowerupIndex relies on that too.
    return EnumNames(game::Powerup{}).Count();
}

game::Powerup PowerupsContainer::GetRandomPowerupIndex() {
    return static_cast<game::Powerup>(engine::Random::Range(Min(), Max()));
}

game::Powerup PowerupsContainer::GetWeightedRandomPowerupIndex() const {
    float sum = 0.0f;
    for (const PowerupConfig& config : Powerups) {
        sum += config.Weight;
    }
    WeightedRandomization::WeightedRandomizer<game::Powerup> randomizer;
    randomizer.Provider = WeightedRandomization::EngineRandomizationProvider::Default();
    for (const PowerupConfig& config : Powerups) {
        // Weights 1 and 3 sum to 4 and go in as 0.25 and 0.75.
        randomizer.AddOrUpdateWeight(config.Powerup, config.Weight / sum);
    }
    return randomizer.GetNext();
}

std::vector<std::string> PowerupsContainer::FillCache(PowerupLookup& cache) const {
    std::vector<std::string> problems;
    for (size_t i = 0; i < Powerups.size(); ++i) {
        // A repeated power-up keeps its first record, since emplace does not overwrite; the loop
        // goes on so that Validate can list each repeat.
        if (!cache.emplace(Powerups[i].Powerup, &Powerups[i]).second) {
            problems.push_back("/Powerups/" + std::to_string(i) + "/Powerup: lists " +
                               engine::EnumName(Powerups[i].Powerup) + " twice");
        }
    }
    return problems;
}

void PowerupsContainer::Initialize() {
    PowerupLookup cached;
    if (auto problems = FillCache(cached); !problems.empty()) {
        throw std::invalid_argument("PowerupsContainer: " + problems.front());
    }
    // Replaced only after the check has passed, so a throw leaves the previous map in place.
    CachedPowerups = std::move(cached);
    engine::Log::Info("PowerupsContainer Initialized...");
}

void PowerupsContainer::Validate(std::vector<std::string>& problems) const {
    PowerupLookup scratch;
    for (std::string& problem : FillCache(scratch)) {
        problems.push_back(std::move(problem));
    }
}

const PowerupConfig& PowerupsContainer::GetPowerupConfig(game::Powerup powerup) const {
    auto found = CachedPowerups.find(powerup);
    if (found == CachedPowerups.end()) {
        throw std::out_of_range("PowerupsContainer has no record for " + engine::EnumName(powerup));
    }
    return *found->second;
}

} // namespace game
