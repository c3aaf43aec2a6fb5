#pragma once

#include "engine/math/Types.h"

#include <optional>
#include <string_view>

namespace engine {

// Channel by channel, t clamped to [0, 1].
Color Lerp(Color a, Color b, float t);

// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt for anything else.
std::optional<Color> FromHex(std::string_view text);

Color WithAlpha(Color color, float alpha);

} // namespace engine
