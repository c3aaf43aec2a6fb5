#pragma once

#include "engine/math/Types.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiRect.h"

#include <memory>

namespace engine {

// A picture for images and particles: part of a texture, with the margins that stay unstretched when
// an image is drawn sliced.
struct Sprite {
    std::shared_ptr<engine::Texture> Texture;
    UiRect Uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Vector2 PixelSize{0.0f};
    Vector4 Border{0.0f}; // pixels: left, bottom, right, top
};

} // namespace engine
