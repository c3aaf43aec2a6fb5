/*
 * Turns a UiDrawList into OpenGL calls, running one small shader over one streamed vertex buffer.
 * Draw uploads the vertices of the whole list at once, then walks the commands in list order, so
 * later ones blend over earlier ones. Each textured command goes through Bind, which keeps a GPU
 * copy per texture id and stamps it with the current frame. ForgetUnused reads those stamps to
 * decide which copies to delete. Construction, drawing and destruction all issue GL calls, so each
 * needs the context current.
 */
#include "engine/render/GlUiPass.h"

#include "engine/ui/Texture.h"
#include "engine/ui/UiDrawList.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Counted in Draw calls and used both as the sweep interval and as the age limit, so a texture is
// freed after 300 to 599 idle frames. One last used in frame 301 survives the sweep at 600 (age
// 299) and goes at 900.
constexpr std::int64_t kForgetAfterFrames = 300;

// Maps pixels to clip space: on a screen 1920 wide, x = 480 gives 480 / 1920 * 2 - 1 = -0.5. Y is
// not flipped, so 0 is the bottom edge, the same origin glScissor uses.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Material 0: picture, 1: coverage, 2: backdrop (drawn as a tinted veil; no blur here).
const char* const kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uMaterial;
uniform int uHasTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = uHasTexture == 1 ? texture(uTexture, vUv) : vec4(1.0);
    if (uMaterial == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * texel.a);
    } else if (uMaterial == 2) {
        fragColor = vColor;
    } else {
        fragColor = texel * vColor;
    }
}
)";

struct Layout {
    GLenum Internal;
    GLenum Format;
};

Layout LayoutOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
        return {GL_R8, GL_RED};
    case TextureFormat::Rgb8:
        return {GL_RGB8, GL_RGB};
    case TextureFormat::Rgba8:
        return {GL_RGBA8, GL_RGBA};
    }
    return {GL_RGBA8, GL_RGBA};
}

} // namespace

// The vertex array records the buffer bound at the time of each glVertexAttribPointer call, so
// m_vbo must be bound before them. The attribute numbers match the layout locations in kVertex.
GlUiPass::GlUiPass()
    : m_program("ui", kVertex, kFragment), m_screen(m_program.Location("uScreen")),
      m_material(m_program.Location("uMaterial")), m_hasTexture(m_program.Location("uHasTexture")),
      m_sampler(m_program.Location("uTexture")) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, Color)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    for (auto& [id, texture] : m_textures) {
        glDeleteTextures(1, &texture.Name);
    }
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

void GlUiPass::Bind(const Texture* texture) {
    GpuTexture& gpu = m_textures[texture->Id()];
    // Stamped before the early return below, so a texture that never changes still counts as used.
    gpu.LastUsed = m_frame;
    if (gpu.Name == 0) {
        glGenTextures(1, &gpu.Name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    // A new entry holds version 0, so a texture with any other version is uploaded on its first
    // bind.
    if (gpu.Version == texture->Version()) {
        return;
    }
    gpu.Version = texture->Version();
    const Layout layout = LayoutOf(texture->Format());
    // Rows are tightly packed. With GL's default alignment of 4, an Rgb8 row of 5 pixels would be
    // read as 16 bytes instead of 15 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.Internal), texture->Width(), texture->Height(),
                 0, layout.Format, GL_UNSIGNED_BYTE, texture->Pixels().data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, without which
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage lives in the red channel; read it as white with that alpha.
    const bool coverage = texture->Format() == TextureFormat::Alpha8;
    // An Alpha8 texel of 255 reads as (1, 1, 1, 1) and one of 0 as (1, 1, 1, 0), so the vertex
    // colour keeps its hue. Rgb8 stores no alpha and reads as opaque.
    const GLint swizzle[4] = {
        coverage ? GL_ONE : GL_RED, coverage ? GL_ONE : GL_GREEN, coverage ? GL_ONE : GL_BLUE,
        coverage ? GL_RED : (texture->Format() == TextureFormat::Rgb8 ? GL_ONE : GL_ALPHA)};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

void GlUiPass::ForgetUnused() {
    std::erase_if(m_textures, [&](auto& entry) {
        if (m_frame - entry.second.LastUsed < kForgetAfterFrames) {
            return false;
        }
        glDeleteTextures(1, &entry.second.Name);
        return true;
    });
}

void GlUiPass::Draw(const UiDrawList& list) {
    m_frame += 1;
    // Sits ahead of the empty-list return, so textures also age out while no UI is shown.
    if (m_frame % kForgetAfterFrames == 0) {
        ForgetUnused();
    }
    if (list.Commands.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program.Use();
    GlProgram::Set(m_screen, Vector2(static_cast<float>(list.Width), static_cast<float>(list.Height)));
    GlProgram::Set(m_sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto bytes = static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(UiVertex));
    // Fresh storage each frame lets the driver keep the old block for draws still in flight
    // instead of waiting. The buffer name stays the same, so the vertex array remains valid.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, list.Vertices.data());
    for (const UiDrawCommand& command : list.Commands) {
        if (command.Clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(command.Clip.Min.x)),
                      static_cast<GLint>(std::floor(command.Clip.Min.y)),
                      static_cast<GLsizei>(std::ceil(command.Clip.Width())),
                      static_cast<GLsizei>(std::ceil(command.Clip.Height())));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GlProgram::Set(m_material, static_cast<int>(command.Material));
        GlProgram::Set(m_hasTexture, command.Texture ? 1 : 0);
        if (command.Texture) {
            Bind(command.Texture);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.FirstVertex),
                     static_cast<GLsizei>(command.VertexCount));
    }
    // Scissoring left on would also cut later draws and clears to the last command's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace engine
