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
    // What draws the pixels, as the driver names it (OpenGL's GL_RENDERER).
    virtual std::string_view Rasteriser() const = 0;
    // The frame's surface, in pixels, and the share of its width and height the views are drawn at.
    virtual void BeginFrame(int width, int height, float sceneScale) = 0;
    virtual void Draw(const RenderList& list) = 0;
    // The views are drawn: a scaled scene is stretched over the surface, and what follows (the UI) draws
    // at full size.
    virtual void EndScene() = 0;
    // What is on the surface now, bottom row first.
    virtual Image ReadPixels() = 0;
    // One view drawn offscreen at this size (the list's own size) and read back, leaving the frame's
    // surface as it was.
    virtual Image DrawOffscreen(const RenderList& list) = 0;
};

} // namespace engine
