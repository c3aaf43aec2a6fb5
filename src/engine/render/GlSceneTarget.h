#pragma once

#include "engine/render/GlColorDepthTarget.h"
#include "engine/render/GlProgram.h"

namespace engine {

// Where the 3D views of a frame are drawn: a picture of their own, at the window's size or smaller, that
// Present copies or stretches (linearly filtered) over the window before the UI draws at full size. The
// window itself then needs no depth or stencil buffer, which keeps a software rasteriser's fast paths
// for the UI's plain rectangles open. Needs a current OpenGL context.
class GlSceneTarget {
public:
    GlSceneTarget();
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // Sizes the picture for a screen of this many pixels and the scene's share of each side, and clears it.
    void Begin(int screenWidth, int screenHeight, float scale);
    // The views' framebuffer and its size.
    unsigned int Framebuffer() const { return m_scene.Framebuffer(); }
    int Width() const { return m_scene.Width(); }
    int Height() const { return m_scene.Height(); }
    // Copies the picture over the window (a reader of the window's pixels mid-scene calls it too).
    void CopyToScreen() const;
    // CopyToScreen, then leaves the window's framebuffer bound for what draws over the scene.
    void Present();

private:
    bool m_scaled = false;
    int m_screenWidth = 1;
    int m_screenHeight = 1;
    GlColorDepthTarget m_scene{"scene's"};
    GlProgram m_upscale; // one filtered lookup a pixel: on a software rasteriser cheaper than a blit
    int m_sceneUniform = -1;
    unsigned int m_vao = 0;
};

} // namespace engine
