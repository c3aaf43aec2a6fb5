/*
 * Reads the project's physics settings from JSON, checks them and supplies defaults when they
 * cannot be used. Parsing starts from the defaults and overwrites what the file gives, gathering
 * problems along the way so that one run reports as many as possible. A single problem discards
 * the whole result, so half-read settings never reach a caller. Load is the entry point that
 * yields usable settings in each case; TryLoad and Parse leave the reaction to the caller.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <set>

namespace engine {
namespace {

// Layers every project has at these numbers; code relies on them (the default ray mask skips 2).
struct BuiltInLayer {
    int Number;
    const char* Name;
};
constexpr BuiltInLayer kBuiltInLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
// Layers the game switches objects to by name.
constexpr const char* kRequiredLayers[] = {"Player", "Ignore Collision"};

// A new setting has to be listed here as well as read below, or files that use it are refused for
// an unknown field.
const std::set<std::string, std::less<>> kKeys = {"Layers", "IgnoredCollisions", "Gravity",
                                                  "DefaultMaxAngularVelocity"};

std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    // Longer values are cut to 57 characters plus three dots, 60 in all, so that a big object does
    // not flood the message.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// Fills a PhysicsSettings from one JSON document. Problems are appended to the caller's list,
// which must outlive the reader because it is held by reference.
class SettingsReader {
public:
    SettingsReader(const Asset& asset, std::vector<std::string>& errors)
        : m_file(asset.File().string()), m_errors(errors) {}

    void Read(const nlohmann::json& root, PhysicsSettings& settings) {
        if (!root.is_object()) {
            Fail("/", "expected an object, found " + Shown(root));
            return;
        }
        for (const auto& [key, value] : root.items()) {
            // Keys with a leading underscore pass without an error and are not read.
            if (!key.starts_with("_") && !kKeys.contains(key)) {
                Fail("/" + key, "unknown field");
            }
        }
        // Layers come first because the ignored pairs name layers and are looked up among the
        // names just read.
        ReadLayers(root, settings);
        ReadIgnored(root, settings);
        ReadGravity(root, settings);
        ReadMaxAngularVelocity(root, settings);
    }

private:
    void Fail(const std::string& path, const std::string& problem) {
        m_errors.push_back(m_file + ": " + path + ": " + problem);
    }

    void ReadLayers(const nlohmann::json& root, PhysicsSettings& settings) {
        auto it = root.find("Layers");
        if (it == root.end() || !it->is_object()) {
            Fail("/Layers", "expected an object of layer number to name, found " +
                                (it == root.end() ? std::string("nothing") : Shown(*it)));
            return;
        }
        // Drops the names taken from the defaults. Left in place, they would clash with the same
        // names in the file as duplicates and would hide a built-in layer that the file leaves
        // out.
        settings.LayerNames = {};
        for (const auto& [key, value] : it->items()) {
            ReadLayer(key, value, settings);
        }
        // Checked after all entries are read, since the keys may come in any order.
        for (const BuiltInLayer& builtIn : kBuiltInLayers) {
            if (settings.LayerNames[static_cast<size_t>(builtIn.Number)] != builtIn.Name) {
                Fail("/Layers", "layer " + std::to_string(builtIn.Number) + " must be the built-in \"" +
                                    builtIn.Name + "\"");
            }
        }
        for (const char* required : kRequiredLayers) {
            if (NumberOf(settings, required) < 0) {
                Fail("/Layers", std::string("no layer is named \"") + required + "\"; the game needs it");
            }
        }
    }

    void ReadLayer(const std::string& key, const nlohmann::json& value, PhysicsSettings& settings) {
        const std::string path = "/Layers/" + key;
        int number = -1;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        // The whole key must be a number: "3x" stops the conversion at x and is refused, "-1"
        // converts but is out of range, and 31 is the last number accepted.
        if (error != std::errc() || end != key.data() + key.size() || number < 0 ||
            number >= PhysicsSettings::kLayerCount) {
            Fail(path, "expected a layer number 0-31 as the key");
            return;
        }
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(path, "expected a layer name, found " + Shown(value));
            return;
        }
        std::string name = value.get<std::string>();
        // Names must be unique because NumberOf returns the first match, so a second layer of the
        // same name could not be reached by it.
        if (int existing = NumberOf(settings, name); existing >= 0) {
            Fail(path, "\"" + name + "\" is already the name of layer " + std::to_string(existing));
            return;
        }
        settings.LayerNames[static_cast<size_t>(number)] = std::move(name);
    }

    void ReadIgnored(const nlohmann::json& root, PhysicsSettings& settings) {
        // Everything collides until a pair is listed, so a file without this key keeps the full
        // matrix.
        settings.CollisionMasks.fill(~0u);
        auto it = root.find("IgnoredCollisions");
        if (it == root.end()) {
            return;
        }
        if (!it->is_array()) {
            Fail("/IgnoredCollisions", "expected a list of [layer, layer] pairs, found " + Shown(*it));
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string path = "/IgnoredCollisions/" + std::to_string(i);
            const auto& pair = (*it)[i];
            if (!pair.is_array() || pair.size() != 2) {
                Fail(path, "expected a pair of layer names, found " + Shown(pair));
                // A malformed pair is skipped but the rest are still read, so that their problems
                // are reported too.
                continue;
            }
            // Both names are looked up before either result is tested, so a pair with two wrong
            // names gives two messages.
            int a = LayerAt(pair[0], path + "/0", settings);
            int b = LayerAt(pair[1], path + "/1", settings);
            if (a >= 0 && b >= 0) {
                settings.SetLayersCollide(a, b, false);
            }
        }
    }

    // Returns -1 after reporting the problem, so the caller just skips the pair.
    int LayerAt(const nlohmann::json& value, const std::string& path, const PhysicsSettings& settings) {
        if (!value.is_string()) {
            Fail(path, "expected a layer name, found " + Shown(value));
            return -1;
        }
        int number = NumberOf(settings, value.get<std::string>());
        if (number < 0) {
            Fail(path, Shown(value) + " names no layer in /Layers");
        }
        return number;
    }

    void ReadGravity(const nlohmann::json& root, PhysicsSettings& settings) {
        auto it = root.find("Gravity");
        if (it == root.end()) {
            return;
        }
        // The size is tested before the elements are read; a shorter array stops the condition
        // there. Without this key the default gravity stays.
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Fail("/Gravity", "expected [x, y, z] in units per second squared, found " + Shown(*it));
            return;
        }
        settings.Gravity = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }

    void ReadMaxAngularVelocity(const nlohmann::json& root, PhysicsSettings& settings) {
        auto it = root.find("DefaultMaxAngularVelocity");
        if (it == root.end()) {
            return;
        }
        // The type test has to come first, because converting a JSON value that is not a number
        // throws. Zero is refused along with negative values.
        if (!it->is_number() || it->get<float>() <= 0.0f) {
            Fail("/DefaultMaxAngularVelocity",
                 "expected a positive number of radians per second, found " + Shown(*it));
            return;
        }
        settings.DefaultMaxAngularVelocity = it->get<float>();
    }

    // Compares names exactly, including case, and returns -1 when no layer matches.
    static int NumberOf(const PhysicsSettings& settings, std::string_view name) {
        for (int i = 0; i < PhysicsSettings::kLayerCount; ++i) {
            if (settings.LayerNames[static_cast<size_t>(i)] == name) {
                return i;
            }
        }
        return -1;
    }

    std::string m_file;
    std::vector<std::string>& m_errors;
};

} // namespace

// Both numbers must be from 0 to 31, as neither the array index nor the shift is checked.
bool PhysicsSettings::LayersCollide(int a, int b) const {
    return (CollisionMasks[static_cast<size_t>(a)] >> b & 1u) != 0;
}

// Writes both rows to keep the matrix symmetric: for layers 2 and 8 with collide false, bit 8 of
// row 2 and bit 2 of row 8 are cleared. With a equal to b the same bit is written twice, which
// does no harm.
void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    auto set = [collide](std::uint32_t& row, int bit) {
        row = collide ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(CollisionMasks[static_cast<size_t>(a)], b);
    set(CollisionMasks[static_cast<size_t>(b)], a);
}

void PhysicsSettings::ApplyLayerNames() const {
    for (int i = 0; i < kLayerCount; ++i) {
        Layers::SetName(i, LayerNames[static_cast<size_t>(i)]);
    }
}

// Takes the names from Layers as they are at the time of the call, so names applied earlier carry
// over. Gravity and the angular speed come from the member initialisers.
PhysicsSettings PhysicsSettings::Defaults() {
    PhysicsSettings settings;
    for (int i = 0; i < kLayerCount; ++i) {
        settings.LayerNames[static_cast<size_t>(i)] = Layers::LayerToName(i);
    }
    settings.CollisionMasks.fill(~0u);
    return settings;
}

std::optional<PhysicsSettings> PhysicsSettings::Parse(const Asset& asset, std::vector<std::string>& errors) {
    // The caller's list may already hold problems from elsewhere, so success is judged by whether
    // it grew, not by whether it is empty.
    const size_t before = errors.size();
    PhysicsSettings settings = Defaults();
    SettingsReader(asset, errors).Read(asset.Json(), settings);
    if (errors.size() != before) {
        return std::nullopt;
    }
    return settings;
}

std::optional<PhysicsSettings> PhysicsSettings::TryLoad(std::vector<std::string>& errors) {
    std::string error;
    AssetPtr asset = AssetDatabase::ReadFile(kResourcePath, error);
    if (!asset) {
        // A file that cannot be read reports one problem here; one that was read but is wrong
        // reports its own through Parse.
        errors.push_back(error);
        return std::nullopt;
    }
    return Parse(*asset, errors);
}

PhysicsSettings PhysicsSettings::Load() {
    std::error_code ignored;
    // A missing file is normal enough for a warning and is handled before TryLoad would turn it
    // into an error. The error_code overload keeps exists from throwing; a failed look counts as
    // missing.
    if (auto file = AssetRoot::FileFor(kResourcePath); !file || !std::filesystem::exists(*file, ignored)) {
        Log::Warning("physics settings: no {}.json in {}; using the built-in layers, every layer colliding "
                     "with every other",
                     kResourcePath, AssetRoot::Get().string());
        return Defaults();
    }
    std::vector<std::string> errors;
    if (auto settings = TryLoad(errors)) {
        return *settings;
    }
    for (const std::string& error : errors) {
        Log::Error("physics settings: {}", error);
    }
    Log::Warning("physics settings: using the built-in layers, every layer colliding with every other");
    return Defaults();
}

} // namespace engine
