#pragma once

#include "engine/platform/AdSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Asset;
}

namespace game {

// The ad settings asset (assets/Settings/Ads.json): the game's identifier at the ad network, test mode,
// the placements and how the local network behaves (load delay, lengths, closable times, fault).
inline constexpr const char* kAdSettingsPath = "Settings/Ads";

// Every problem goes to `errors`, naming the file and the JSON path; nullopt when there was any.
std::optional<engine::AdSettings> ParseAdSettings(const engine::Asset& asset,
                                                  std::vector<std::string>& errors);
// Reads and parses the asset; nullopt, with the problems in `errors`, when that fails.
std::optional<engine::AdSettings> LoadAdSettings(std::vector<std::string>& errors);
// Makes the asset check read the settings as the game does.
void RegisterAdSettingsCheck();

} // namespace game
