#pragma once

#include "engine/math/Types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Asset;

// Project-wide physics settings from assets/Settings/Physics.json: the 32 layer names, which
// layers collide with which, gravity and the default maximum angular speed.
struct PhysicsSettings {
    static constexpr const char* kResourcePath = "Settings/Physics";
    static constexpr int kLayerCount = 32;

    std::array<std::string, kLayerCount> LayerNames;
    // Bit j of entry i is set when layers i and j collide; the matrix is symmetric.
    std::array<std::uint32_t, kLayerCount> CollisionMasks{};
    Vector3 Gravity{0.0f, -9.81f, 0.0f};    // units per second squared
    float DefaultMaxAngularVelocity = 7.0f; // radians per second

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    // Makes the layer names the ones objects and templates are read with.
    void ApplyLayerNames() const;

    // The layer names in use now, every pair colliding.
    static PhysicsSettings Defaults();
    // Every problem goes to `errors`, naming the file and the JSON path; nullopt when there was any.
    static std::optional<PhysicsSettings> Parse(const Asset& asset, std::vector<std::string>& errors);
    // Reads and parses the settings asset; nullopt, with the problems in `errors`, when that fails.
    static std::optional<PhysicsSettings> TryLoad(std::vector<std::string>& errors);
    // As TryLoad, but logs the problems and falls back to the defaults.
    static PhysicsSettings Load();
};

} // namespace engine
