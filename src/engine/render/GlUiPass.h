#pragma once

#include "engine/render/GlProgram.h"

#include <cstdint>
#include <unordered_map>

namespace engine {

struct UiDrawList;
class Texture;

// Draws the UI's triangles over the frame with OpenGL: textures uploaded on first use and again when
// they change, scissored runs, alpha blending. Textures unused for a while are freed.
class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(const UiDrawList& list);

private:
    struct GpuTexture {
        unsigned int Name = 0;
        std::uint64_t Version = 0;
        std::int64_t LastUsed = 0; // frame
    };

    void Bind(const Texture* texture);
    void ForgetUnused();

    GlProgram m_program;
    int m_screen, m_material, m_hasTexture, m_sampler;
    unsigned int m_vao = 0;
    unsigned int m_vbo = 0;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    std::int64_t m_frame = 0;
};

} // namespace engine
