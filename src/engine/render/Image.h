#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

// An RGB picture, 8 bits per channel. Rows run bottom to top, as the screen is read and as textures
// are uploaded, so a capture can go to the GPU or to a file without a copy being turned over.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb; // Width * Height * 3 bytes

    Image() = default;
    Image(int width, int height, Color fill = {0.0f, 0.0f, 0.0f, 1.0f});

    bool Empty() const { return Width == 0 || Height == 0; }
    // (0, 0) is the bottom-left pixel.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
};

} // namespace engine
