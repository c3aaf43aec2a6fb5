#include "engine/render/GlSceneTarget.h"

#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {

GlSceneTarget::GlSceneTarget()
    : m_upscale("upscale", shaders::UpscaleVertex().c_str(), shaders::UpscaleFragment().c_str()),
      m_sceneUniform(m_upscale.Location("uScene")) {
    glGenVertexArrays(1, &m_vao);
}

GlSceneTarget::~GlSceneTarget() {
    glDeleteVertexArrays(1, &m_vao);
}

void GlSceneTarget::Begin(int screenWidth, int screenHeight, float scale) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    m_scaled = width < screenWidth || height < screenHeight;
    if (m_scaled) {
        m_scaledScene.Resize(width, height);
    }
    // The window's own picture is left alone under a scaled scene: the stretched copy covers all of it.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, Width(), Height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlSceneTarget::CopyToScreen() const {
    if (!m_scaled) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_upscale.Use();
    GlProgram::Set(m_sceneUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_scaledScene.ColorTexture());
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
