#pragma once

#include "engine/render/Image.h"

#include <cstdint>

namespace engine {

// An offscreen picture a camera draws into instead of the screen (a vehicle preview in a menu). The
// renderer stores each frame's picture here; readers watch Version to copy it only when it changed.
class RenderTarget {
public:
    RenderTarget(int width, int height) : m_picture(width > 0 ? width : 1, height > 0 ? height : 1) {}

    int Width() const { return m_picture.Width; }
    int Height() const { return m_picture.Height; }
    const Image& Picture() const { return m_picture; }
    std::uint64_t Version() const { return m_version; }

    // The renderer's: a picture of the target's own size.
    void Store(Image picture) {
        m_picture = std::move(picture);
        ++m_version;
    }

private:
    Image m_picture;
    std::uint64_t m_version = 0;
};

} // namespace engine
