#include "engine/render/GlSceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace engine {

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
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scaledScene.Framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_scaledScene.Width(), m_scaledScene.Height(), 0, 0, m_screenWidth,
                      m_screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void GlSceneTarget::Present() {
    CopyToScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
}

} // namespace engine
