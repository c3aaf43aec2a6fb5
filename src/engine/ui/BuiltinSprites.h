#pragma once

#include "engine/ui/Sprite.h"

#include <optional>
#include <string_view>

namespace engine {

// Shapes drawn by code, white with soft edges, for tinting: "Square", "RoundedRect" (sliced by its
// corner radius), "Circle", "Ring", "Star", "Heart", "Cross", "Shield", "Arrow" (pointing right),
// "Pause". nullopt for any other name.
std::optional<Sprite> MakeBuiltinSprite(std::string_view shape);

} // namespace engine
