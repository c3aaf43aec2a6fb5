#pragma once

#include "engine/render/GlColorDepthTarget.h"
#include "engine/render/GlProgram.h"

namespace engine {

// Where the 3D views of a frame are drawn: straight onto the window at full scale, or into a smaller
// picture that Present stretches (linearly filtered) over the window, before the UI draws at full size.
// Needs a current OpenGL context.
class GlSceneTarget {
public:
    GlSceneTarget();
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Sizes the picture for a screen of this many pixels and the scene's share of each side, and clears it.
    void Begin(int screenWidth, int screenHeight, float scale);
    // The views' framebuffer (0 for the window's) and its size.
    unsigned int Framebuffer() const { return m_scaled ? m_scaledScene.Framebuffer() : 0; }
    int Width() const { return m_scaled ? m_scaledScene.Width() : m_screenWidth; }
    int Height() const { return m_scaled ? m_scaledScene.Height() : m_screenHeight; }
    // Copies a smaller picture over the window (a reader of the window's pixels mid-scene calls it too).
    void CopyToScreen() const;
    // CopyToScreen, then leaves the window's framebuffer bound for what draws over the scene.
    void Present();

private:
    bool m_scaled = false;
    int m_screenWidth = 1;
    int m_screenHeight = 1;
    GlColorDepthTarget m_scaledScene{"scaled scene's"};
    GlProgram m_upscale; // one filtered lookup a pixel: on a software rasteriser cheaper than a blit
    int m_sceneUniform = -1;
    unsigned int m_vao = 0;
};

} // namespace engine
