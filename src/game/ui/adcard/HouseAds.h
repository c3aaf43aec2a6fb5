#pragma once

#include "engine/math/Types.h"

#include <span>
#include <string>

namespace game {

// One of the game's own advertisements: a vehicle of the shop or a level.
struct HouseAd {
    std::string Eyebrow;
    std::string Headline;
    std::string Tagline;
    std::string Details;
    std::string Action;
    std::string BannerLine;
    engine::Color Accent;
};

// The index-th house advertisement: the shop's vehicles in order, then the levels, round and round.
// Vehicles take their colour from `vehicleColors` (round and round), levels their smoke colour.
// Before the catalogues have arrived it advertises the game itself.
HouseAd PickHouseAd(int index, std::span<const engine::Color> vehicleColors);

} // namespace game
