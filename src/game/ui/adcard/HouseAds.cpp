/*
 * Composes the texts and accent colour of one house advertisement from the shop and level
 * configurations. PickHouseAd treats the shop items and the levels as one list, wraps the index
 * onto it and passes the chosen entry to VehicleAd or LevelAd. Nothing is kept between calls: the
 * configurations are read each time, so the same index can give another advertisement once a
 * configuration has arrived.
 */
#include "game/ui/adcard/HouseAds.h"

#include "game/data/Configs.h"
#include "game/data/Item.h"
#include "game/data/LevelData.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ShopConfig.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

constexpr engine::Color kGameAccent{1.0f, 0.82f, 0.3f, 1.0f};

std::string Upper(std::string text) {
    // Works byte by byte. The lambda takes an unsigned char because std::toupper is undefined for
    // negative values, which a plain char beyond ASCII can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "Vehicles/Viper" -> "Viper"
std::string VehicleName(const Item& item) {
    const std::string& key = item.Key();
    const size_t slash = key.find_last_of('/');
    // A key without a slash is the name as it stands.
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

std::string UnlockLine(const Item& item) {
    const std::string cost = std::to_string(item.Cost);
    switch (item.UnlockType) {
    case UnlockType::Coin:
        // Only the coin price treats zero specially: a cost of 0 reads "Free to drive today", 500
        // reads "Yours for 500 coins".
        return item.Cost > 0 ? "Yours for " + cost + " coins" : "Free to drive today";
    case UnlockType::RewardedAd:
        return "Watch " + cost + " ads to unlock it";
    case UnlockType::LevelProgression:
        return "Unlocks when you reach level " + cost;
    case UnlockType::ScoresProgression:
        return "Score " + cost + " in a run to unlock it";
    case UnlockType::Stars:
        return "Collect " + cost + " stars to unlock it";
    }
    // Reached by a value that no case names; the advertisement's tagline is then empty.
    return {};
}

std::string Counted(size_t count, const char* one, const char* many) {
    // Exactly 1 takes the singular, so 0 gives "0 levels" and 1 gives "1 level".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

HouseAd VehicleAd(const Item& item, engine::Color accent, size_t vehicles, size_t levels) {
    const std::string name = VehicleName(item);
    // The values are matched to HouseAd's fields by position. Two strings in the wrong order would
    // still compile, so a change to the struct's field order must be repeated here, in LevelAd and
    // in PickHouseAd.
    return {"NEW IN THE HEAT RUN GARAGE",
            Upper(name),
            UnlockLine(item),
            "One of " + Counted(vehicles, "vehicle", "vehicles") + ", " + Counted(levels, "level", "levels") +
                " to chase through",
            "DRIVE IT",
            "Drive the " + name + " in Heat Run",
            accent};
}

HouseAd LevelAd(const LevelData& level, size_t vehicles, size_t levels) {
    return {"NOW PLAYING IN HEAT RUN",
            Upper(level.LevelName),
            "Outrun the heat in " + level.LevelName,
            Counted(levels, "level", "levels") + ", " + Counted(vehicles, "vehicle", "vehicles") +
                ", one endless chase",
            "PLAY NOW",
            "Heat Run: outrun the heat in " + level.LevelName,
            level.SmokeColor};
}

} // namespace

HouseAd PickHouseAd(int index, std::span<const engine::Color> vehicleColors) {
    // A configuration that is not set counts as an empty list, so either catalogue can supply
    // advertisements without the other.
    const std::span<const Item> items =
        Configs::ShopConfig ? Configs::ShopConfig->GetItems() : std::span<const Item>{};
    const std::span<const LevelData> levels =
        Configs::LevelsConfig ? Configs::LevelsConfig->GetLevels() : std::span<const LevelData>{};
    const size_t count = items.size() + levels.size();
    // Must come before the remainder below, which would otherwise divide by zero.
    if (count == 0) {
        return {"HEAT RUN",
                "HEAT RUN",
                "The chase never stops",
                "Steer, flip and outrun the heat",
                "PLAY NOW",
                "Heat Run: the chase never stops",
                kGameAccent};
    }
    // A negative index counts as 0. With 3 vehicles and 2 levels, index 7 gives 7 % 5 = 2, the
    // third vehicle, and index 4 gives levels[4 - 3], the second level.
    const size_t pick = static_cast<size_t>(std::max(0, index)) % count;
    if (pick < items.size()) {
        // The colours wrap on their own length: with 2 colours, pick 2 takes colour 0 again. The
        // empty check also keeps the remainder from dividing by zero.
        const engine::Color accent =
            vehicleColors.empty() ? kGameAccent : vehicleColors[pick % vehicleColors.size()];
        return VehicleAd(items[pick], accent, items.size(), levels.size());
    }
    return LevelAd(levels[pick - items.size()], items.size(), levels.size());
}

} // namespace game
