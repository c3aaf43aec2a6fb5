/*
 * Turns sprite names into sprites, built by code or decoded from PNG files, and caches the outcome
 * under each name. Find is the way in; on a miss, Make picks the source by prefix and turns a
 * failure into a log line and a null, whereas Load throws.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/BuiltinSprites.h"

#include <stb_image.h>

#include <cstring>
#include <stdexcept>

namespace engine {

const Sprite* SpriteLibrary::Find(std::string_view name) {
    auto it = m_sprites.find(name);
    if (it == m_sprites.end()) {
        // A null result is stored too, so a bad name is neither tried nor reported again.
        it = m_sprites.emplace(std::string(name), Make(name)).first;
    }
    return it->second.get();
}

std::unique_ptr<Sprite> SpriteLibrary::Make(std::string_view name) {
    if (name.starts_with(kBuiltinPrefix)) {
        if (auto sprite = MakeBuiltinSprite(name.substr(kBuiltinPrefix.size()))) {
            return std::make_unique<Sprite>(std::move(*sprite));
        }
        Log::Error("UI sprite \"{}\": no such built-in shape", name);
        return nullptr;
    }
    auto file = AssetRoot::FileFor("Sprites/" + std::string(name));
    if (!file) {
        Log::Error("UI sprite \"{}\": not a plain resource path under Sprites/", name);
        return nullptr;
    }
    // Replaces an extension rather than adding to it, so "Icons/Coin.jpg" also reads Coin.png.
    file->replace_extension(".png");
    try {
        return std::make_unique<Sprite>(Load(*file));
    } catch (const std::exception& e) {
        Log::Error("UI sprite \"{}\": {}", name, e.what());
        return nullptr;
    }
}

Sprite SpriteLibrary::Load(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the row size below uses 4
    // and not channels.
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        throw std::runtime_error("cannot read " + file.string() + ": " + stbi_failure_reason());
    }
    auto texture = std::make_shared<Texture>(width, height, TextureFormat::Rgba8);
    // PNG rows run top to bottom; textures bottom to top.
    const size_t row = static_cast<size_t>(width) * 4;
    auto pixels = texture->Pixels();
    for (int y = 0; y < height; ++y) {
        // With a height of 3, file row 0 lands in texture row 2 and row 2 in row 0.
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - y) * row], data + static_cast<size_t>(y) * row,
                    row);
    }
    stbi_image_free(data);
    return Sprite{texture,
                  {{0.0f, 0.0f}, {1.0f, 1.0f}},
                  {static_cast<float>(width), static_cast<float>(height)},
                  Vector4(0.0f)};
}

} // namespace engine
