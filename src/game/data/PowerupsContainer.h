#pragma once

#include "game/data/Enums.h"
#include "game/data/Resource.h"

#include "engine/assets/FieldVisitor.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Asset;
}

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

    bool IsTimedPowerup() const { return PowerupType == game::PowerupType::TimedInfinite; }
    bool IsRandomValue() const { return !IsTimedPowerup() && RandomValue; }
    bool IsFixedValue() const { return !IsTimedPowerup() && !RandomValue; }
    float GetWeight() const { return Weight; }
    const engine::Color& GetColor() const { return HighlightColor; }
    game::Powerup GetPowerup() const { return Powerup; }
    const std::string& GetHighlightIcon() const { return HighlightIcon; }
    // The amount the pickup gives: -1 for a timed power-up; a random amount draws anew on every call.
    int GetValue() const;
    int GetRandomValue() const { return IsTimedPowerup() ? -1 : Value; }
    float GetDuration() const { return IsTimedPowerup() ? Duration : -1.0f; }
    // Loads the pickup template; `callback` runs at once when it is pooled, else when it has loaded
    // (with null when the path names no template).
    void GetPickupPrefab(std::function<void(std::shared_ptr<const engine::Asset>)> callback) const;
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

    static constexpr int Min() { return 0; }
    static int Max(); // one past the largest power-up
    // Any power-up, catalogued or not, from the engine's generator.
    static game::Powerup GetRandomPowerupIndex();
    // By the records' weights, normalised to their sum. Throws what the weighted pick throws: a record
    // weighing 0, or normalised weights that do not total exactly 1 (an empty list among them).
    game::Powerup GetWeightedRandomPowerupIndex() const;

    // Throws std::out_of_range naming a power-up that has no record.
    const PowerupConfig& GetPowerupConfig(game::Powerup powerup) const;
    const PowerupConfig& GetRandomPowerupConfig() const { return GetPowerupConfig(GetRandomPowerupIndex()); }
    // The record the game places.
    const PowerupConfig& GetWeightedRandomPowerupConfig() const {
        return GetPowerupConfig(GetWeightedRandomPowerupIndex());
    }

private:
    std::vector<std::string> FillCache(PowerupLookup& cache) const;
};

} // namespace game
