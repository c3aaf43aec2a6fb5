#pragma once

#include "engine/core/World.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Sprites by name: "Builtin/<Shape>" for the shapes drawn by code, anything else a PNG file under the
// assets' Sprites folder ("Icons/Coin" is Sprites/Icons/Coin.png). Each is read once per world.
class SpriteLibrary : public WorldService {
public:
    static constexpr std::string_view kBuiltinPrefix = "Builtin/";

    explicit SpriteLibrary(World&) {}

    // nullptr, with one error line naming the sprite and the file, when it cannot be had.
    const Sprite* Find(std::string_view name);

    // Reads a PNG (any colour type) as a sprite; throws std::runtime_error naming the file and why.
    static Sprite Load(const std::filesystem::path& file);

private:
    std::unique_ptr<Sprite> Make(std::string_view name);

    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> m_sprites; // null: failed, reported
};

} // namespace engine
