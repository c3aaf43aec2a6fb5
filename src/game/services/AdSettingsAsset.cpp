/*
 * Turns the ad settings asset into an engine::AdSettings, or into a list of problems. Loading
 * reads the file and hands it to the parser, which walks the fields through a visitor and then
 * checks their values. The asset check runs the same parser, so it accepts and refuses exactly
 * what the game does. Problems are appended to the caller's vector, and no partly read settings
 * are returned.
 */
#include "game/services/AdSettingsAsset.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetChecker.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/Records.h"

#include <set>
#include <string_view>

namespace game {
namespace {

void DescribeTiming(engine::FieldVisitor& v, std::string_view name, engine::AdFormatTiming& timing) {
    if (v.BeginObject(name)) {
        v.Field("Seconds", timing.Seconds);
        v.Field("ClosableAfterSeconds", timing.ClosableAfterSeconds);
        v.EndObject();
    }
}

// The vector takes the size BeginArray leaves in count before any element is visited, so
// placements[i] exists for each index the loop describes.
void DescribePlacements(engine::FieldVisitor& v, std::vector<engine::AdPlacement>& placements) {
    size_t count = placements.size();
    if (!v.BeginArray("Placements", count)) {
        return;
    }
    placements.resize(count);
    for (size_t i = 0; i < count; ++i) {
        v.BeginElement(i);
        if (v.BeginObject({})) {
            v.Field("Id", placements[i].Id);
            v.Field("Format", placements[i].Format);
            v.EndObject();
        }
        v.EndElement();
    }
    v.EndArray();
}

void Describe(engine::FieldVisitor& v, engine::AdSettings& settings) {
    v.Field("GameId", settings.GameId);
    v.Field("TestMode", settings.TestMode);
    v.Field("Fault", settings.Fault);
    v.Field("LoadSeconds", settings.LoadSeconds);
    DescribePlacements(v, settings.Placements);
    DescribeTiming(v, "Interstitial", settings.Interstitial);
    DescribeTiming(v, "Rewarded", settings.Rewarded);
}

// The conditions are written as negated comparisons so that a NaN, which fails every comparison,
// is reported too. With Seconds 5, a closable time of 5 passes and 6 is refused.
void ValidateTiming(const std::string& path, const engine::AdFormatTiming& timing,
                    std::vector<std::string>& problems) {
    if (!(timing.Seconds > 0.0f)) {
        problems.push_back(path + "/Seconds: must be above 0");
    }
    if (!(timing.ClosableAfterSeconds >= 0.0f && timing.ClosableAfterSeconds <= timing.Seconds)) {
        problems.push_back(path + "/ClosableAfterSeconds: must lie between 0 and Seconds");
    }
}

void Validate(const engine::AdSettings& settings, std::vector<std::string>& problems) {
    if (settings.GameId.empty()) {
        problems.emplace_back("/GameId: the game's identifier at the ad network is missing");
    }
    if (!(settings.LoadSeconds >= 0.0f)) {
        problems.emplace_back("/LoadSeconds: must not be negative");
    }
    // Empty identifiers never enter the set, so two of them are reported as empty and not as
    // duplicates. For the identifiers a, b, a the second a fails to insert and is reported at
    // /Placements/2/Id.
    std::set<std::string, std::less<>> ids;
    for (size_t i = 0; i < settings.Placements.size(); ++i) {
        const std::string& id = settings.Placements[i].Id;
        if (id.empty()) {
            problems.push_back("/Placements/" + std::to_string(i) + "/Id: is empty");
        } else if (!ids.insert(id).second) {
            problems.push_back("/Placements/" + std::to_string(i) + "/Id: \"" + id + "\" is listed twice");
        }
    }
    ValidateTiming("/Interstitial", settings.Interstitial, problems);
    ValidateTiming("/Rewarded", settings.Rewarded, problems);
}

} // namespace

std::optional<engine::AdSettings> ParseAdSettings(const engine::Asset& asset,
                                                  std::vector<std::string>& errors) {
    engine::AdSettings settings;
    // Errors the caller already had must not count against this asset, so success is judged by
    // growth from this size and not by emptiness.
    const size_t before = errors.size();
    engine::ReadAssetFields(
        asset, [&](engine::FieldVisitor& v) { Describe(v, settings); }, errors);
    // Values are checked only after a clean read; otherwise a field that failed to read would be
    // judged by whatever value it was left with.
    if (errors.size() == before) {
        // Validation knows only JSON paths, so its problems are gathered apart and given the file
        // name as they are copied over.
        std::vector<std::string> problems;
        Validate(settings, problems);
        for (const std::string& problem : problems) {
            errors.push_back(asset.File().string() + ": " + problem);
        }
    }
    if (errors.size() != before) {
        return std::nullopt;
    }
    return settings;
}

std::optional<engine::AdSettings> LoadAdSettings(std::vector<std::string>& errors) {
    std::string error;
    engine::AssetPtr asset = engine::AssetDatabase::ReadFile(kAdSettingsPath, error);
    if (!asset) {
        errors.push_back(error);
        return std::nullopt;
    }
    return ParseAdSettings(*asset, errors);
}

void RegisterAdSettingsCheck() {
    engine::AssetChecker::RegisterRecordValidator(
        kAdSettingsPath, [](const engine::Asset& asset, engine::AssetReport& report) {
            // The parsed settings are dropped; the check needs only the errors added to the
            // report.
            ParseAdSettings(asset, report.Errors);
        });
}

} // namespace game
