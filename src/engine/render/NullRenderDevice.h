#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

// Draws nothing but keeps what it was given, so headless runs and tests see exactly the lists a display
// would get. Its "screen" holds the clear colour of the last view.
class NullRenderDevice : public RenderDevice {
public:
    std::string_view Name() const override { return "null"; }
    std::string_view Rasteriser() const override { return "none"; }
    void BeginFrame(int width, int height, float sceneScale) override;
    void Draw(const RenderList& list) override;
    void EndScene() override { m_scenesEnded += 1; }
    Image ReadPixels() override;
    // The view's clear colour at its size; the list is kept like a drawn one.
    Image DrawOffscreen(const RenderList& list) override;

    int FramesBegun() const { return m_frames; }
    int ViewsDrawn() const { return m_views; }
    int ScenesEnded() const { return m_scenesEnded; }
    float SceneScale() const { return m_sceneScale; }
    // The last view drawn this frame.
    const RenderList& LastList() const { return m_last; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_frames = 0;
    int m_views = 0;
    int m_scenesEnded = 0;
    float m_sceneScale = 1.0f;
    Color m_clear{0.0f, 0.0f, 0.0f, 1.0f};
    RenderList m_last;
};

} // namespace engine
