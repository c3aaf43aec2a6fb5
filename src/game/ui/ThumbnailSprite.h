#pragma once

#include <string>
#include <string_view>

namespace game {

// The UI sprite name of a catalogue thumbnail: catalogues name pictures by their resource path
// ("Sprites/Vehicles/Rookie"), images by their name under Sprites/ ("Vehicles/Rookie").
inline std::string ThumbnailSprite(std::string_view resourcePath) {
    constexpr std::string_view kFolder = "Sprites/";
    if (resourcePath.starts_with(kFolder)) {
        resourcePath.remove_prefix(kFolder.size());
    }
    return std::string(resourcePath);
}

} // namespace game
