/*
 * Stores colours as rounded bytes and reads them back as floats, with alpha dropped on writing and
 * returned as 1.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Clamping comes first, so values outside 0..1 cannot wrap around in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Image::Image(int width, int height, Color fill) : Width(width), Height(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("an image cannot have a negative size");
    }
    // Widened before multiplying, because 30000 * 30000 * 3 would overflow an int.
    Rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < Rgb.size(); i += 3) {
        Rgb[i] = ToByte(fill.r);
        Rgb[i + 1] = ToByte(fill.g);
        Rgb[i + 2] = ToByte(fill.b);
    }
}

Color Image::Pixel(int x, int y) const {
    // With Width 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27. The at() calls below check
    // against the whole buffer, so callers must keep x below Width themselves.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
    const auto channel = [this](size_t index) { return static_cast<float>(Rgb.at(index)) / 255.0f; };
    return {channel(at), channel(at + 1), channel(at + 2), 1.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 3;
    Rgb.at(at) = ToByte(color.r);
    Rgb.at(at + 1) = ToByte(color.g);
    Rgb.at(at + 2) = ToByte(color.b);
}

} // namespace engine
