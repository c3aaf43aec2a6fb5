/*
 * Blends colours and parses hex colour text into 0..1 channels. FromHex checks the length and the
 * leading '#', then reads two digits at a time, and one bad pair rejects the whole text.
 */
#include "engine/math/ColorMath.h"

#include "engine/math/VectorMath.h"

#include <array>
#include <charconv>

namespace engine {

namespace {

std::optional<float> HexChannel(std::string_view digits) {
    unsigned int byte = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
    // from_chars stops at the first non-hex character without an error, so "1G" would read as 1 if
    // the end were not checked.
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<float>(byte) / 255.0f;
}

} // namespace

Color Lerp(Color a, Color b, float t) {
    const float s = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, s), LerpUnclamped(a.g, b.g, s), LerpUnclamped(a.b, b.b, s),
            LerpUnclamped(a.a, b.a, s)};
}

std::optional<Color> FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return std::nullopt;
    }
    // Alpha keeps its 1 when six digits end the loop after three channels.
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const std::optional<float> channel = HexChannel(text.substr(1 + 2 * i, 2));
        if (!channel) {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

} // namespace engine
