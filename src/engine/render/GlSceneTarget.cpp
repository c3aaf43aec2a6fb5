#include "engine/render/GlSceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

GlSceneTarget::~GlSceneTarget() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
}

void GlSceneTarget::Begin(int screenWidth, int screenHeight, float scale) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenWidth) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(screenHeight) * scale)));
    m_scaled = width < screenWidth || height < screenHeight;
    if (m_scaled) {
        Resize(width, height);
    }
    // The window's own picture is left alone under a scaled scene: the stretched copy covers all of it.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, Width(), Height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlSceneTarget::Resize(int width, int height) {
    if (m_framebuffer && width == m_width && height == m_height) {
        return;
    }
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_color);
        glGenRenderbuffers(1, &m_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the scaled scene's framebuffer is incomplete");
    }
    m_width = width;
    m_height = height;
}

void GlSceneTarget::CopyToScreen() const {
    if (!m_scaled) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_screenWidth, m_screenHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
}

void GlSceneTarget::Present() {
    CopyToScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_screenWidth, m_screenHeight);
}

} // namespace engine
