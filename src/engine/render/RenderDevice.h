#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderList.h"

#include <string_view>

namespace engine {

// Where views end up: the OpenGL device in a window, the null device everywhere else.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::string_view Name() const = 0;
    // The frame's surface, in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Draw(const RenderList& list) = 0;
    // What is on the surface now, bottom row first.
    virtual Image ReadPixels() = 0;
    // One view drawn offscreen at this size (the list's own size) and read back, leaving the frame's
    // surface as it was.
    virtual Image DrawOffscreen(const RenderList& list) = 0;
};

} // namespace engine
