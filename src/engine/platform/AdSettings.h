#pragma once

#include "engine/core/Enum.h"

#include <string>
#include <vector>

namespace engine {

ENGINE_ENUM(AdFormat, Banner, Interstitial, Rewarded)
// What the local ad network gets wrong on purpose, to try the game's failure paths.
ENGINE_ENUM(AdFault, None, Initialize, Load, Show)

// How long a full-screen format plays, and from when the viewer may close it (seconds of real time).
struct AdFormatTiming {
    float Seconds = 10.0f;
    float ClosableAfterSeconds = 5.0f;
};

// A placement the game's account has at the network, by its identifier.
struct AdPlacement {
    std::string Id;
    AdFormat Format = AdFormat::Interstitial;
};

// The game's account at the ad network and how the local network on a desktop behaves.
struct AdSettings {
    std::string GameId;    // the identifier the network knows the game by
    bool TestMode = false; // ask for test advertisements
    AdFault Fault = AdFault::None;
    float LoadSeconds = 0.75f; // from a load request to its report
    std::vector<AdPlacement> Placements;
    AdFormatTiming Interstitial{10.0f, 5.0f};
    AdFormatTiming Rewarded{15.0f, 0.0f};
};

} // namespace engine
