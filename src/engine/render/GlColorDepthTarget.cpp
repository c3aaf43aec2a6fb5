/*
 * Manages a framebuffer with an RGBA8 colour texture and a depth-stencil renderbuffer. The first
 * Resize creates the GL objects; later ones keep their names and replace the storage, which
 * discards the contents. All of it, the destructor included, needs the GL context current.
 */
#include "engine/render/GlColorDepthTarget.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

GlColorDepthTarget::~GlColorDepthTarget() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
}

void GlColorDepthTarget::Resize(int width, int height) {
    // An unchanged size returns without touching any binding, whereas a real resize leaves this
    // framebuffer bound, so callers must bind what they need.
    if (m_framebuffer && width == m_width && height == m_height) {
        return;
    }
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenTextures(1, &m_color);
        glGenRenderbuffers(1, &m_depth);
        glBindTexture(GL_TEXTURE_2D, m_color);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(std::string("the ") + m_name + " framebuffer is incomplete");
    }
    // Recorded only after the completeness check, so a size that failed is not remembered as
    // current.
    m_width = width;
    m_height = height;
}

} // namespace engine
