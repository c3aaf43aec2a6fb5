#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws nothing but keeps what it was given, so headless runs and tests see exactly the lists a display
// would get. Its "screen" holds the clear colour of the last view.
class NullRenderDevice : public RenderDevice {
public:
    std::string_view Name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void Draw(const RenderList& list) override;
    Image ReadPixels() override;
    // The view's clear colour at its size; the list is kept like a drawn one.
    Image DrawOffscreen(const RenderList& list) override;

    int FramesBegun() const { return m_frames; }
    int ViewsDrawn() const { return m_views; }
    // The last view drawn this frame.
    const RenderList& LastList() const { return m_last; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
    int m_views = 0;
    Color m_clear{0.0f, 0.0f, 0.0f, 1.0f};
    RenderList m_last;
};

} // namespace engine
