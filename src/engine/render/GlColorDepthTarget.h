#pragma once

namespace engine {

// A framebuffer with a colour texture (linearly filtered, clamped) and a depth-stencil renderbuffer, made on
// first use and reallocated only when its size changes. Needs a current OpenGL context.
class GlColorDepthTarget {
public:
    explicit GlColorDepthTarget(const char* name) : m_name(name) {}
    ~GlColorDepthTarget();
    GlColorDepthTarget(const GlColorDepthTarget&) = delete;
    GlColorDepthTarget& operator=(const GlColorDepthTarget&) = delete;

    // Throws, naming the target, when the driver refuses the framebuffer.
    void Resize(int width, int height);
    unsigned int Framebuffer() const { return m_framebuffer; }
    unsigned int ColorTexture() const { return m_color; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    const char* m_name;
    unsigned int m_framebuffer = 0;
    unsigned int m_color = 0;
    unsigned int m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
