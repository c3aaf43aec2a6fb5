/*
 * Holds a frame's 3D picture and puts it on the window. Begin sizes and clears the picture, views
 * then draw into its framebuffer, and Present copies it over and leaves the window bound. The copy
 * is a plain blit at equal size and a textured draw when the picture is smaller. Begin must run
 * first, since the copy uses the sizes it stored.
 */
#include "engine/render/GlSceneTarget.h"

#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {

GlSceneTarget::GlSceneTarget()
    : m_upscale("upscale", shaders::UpscaleVertex().c_str(), shaders::UpscaleFragment().c_str()),
      m_sceneUniform(m_upscale.Location("uScene")) {
    // The upscale shader reads no attributes, but a core profile still needs a vertex array bound
    // to draw.
    glGenVertexArrays(1, &m_vao);
}

GlSceneTarget::~GlSceneTarget() {
    glDeleteVertexArrays(1, &m_vao);
}

void GlSceneTarget::Begin(int screenWidth, int screenHeight, float scale) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    // Rounds to the nearest pixel and never below 1: a width of 1366 at 0.75 is 1024.5 and becomes
    // 1025.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    m_scaled = width < screenWidth || height < screenHeight;
    m_scene.Resize(width, height);
    // The window's own picture is left alone: the copy covers all of it.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, Width(), Height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlSceneTarget::CopyToScreen() const {
    if (!m_scaled) {
        // Same size, same format: drivers copy this without running a shader per pixel.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.Framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m_screenWidth, m_screenHeight, 0, 0, m_screenWidth, m_screenHeight,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
    // The last view may have left any of these on, and each could drop or tint pixels of the copy.
    // Blending and culling stay off afterwards; Draw sets them for itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_upscale.Use();
    GlProgram::Set(m_sceneUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_scene.ColorTexture());
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlSceneTarget::Present() {
    CopyToScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
}

} // namespace engine
