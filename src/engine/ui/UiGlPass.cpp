/*
 * Draws a UI draw list into the window with OpenGL. Draw walks the commands in order, joins
 * neighbours that share their state into one run, and sets the scissor, program, mask and texture
 * for that run before drawing from one shared vertex buffer. Several members mirror what OpenGL
 * has bound, so code that binds around them must finish with ForgetState. Textures are uploaded on
 * first use and again when their version changes, and are freed once their owner is gone.
 * Creating, using and destroying the pass all need the OpenGL context to be current.
 */
#include "engine/ui/UiGlPass.h"

#include "engine/render/GlProgram.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Positions arrive in screen pixels and are scaled to clip space: on an 800 pixel wide screen x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5. There is no flip, so y grows upwards from the bottom edge,
// as gl_FragCoord does in the fragment shader.
constexpr const char* kUiVertex = R"(#version 330 core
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

// One program per material and mask: llvmpipe runs both sides of a branch on a uniform, so a single
// program would sample every texture for every pixel. The variant's defines come first.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uScreen;
uniform sampler2D uMask;
uniform mat3 uScreenToMask;
uniform vec4 uMaskUv; // min, max
out vec4 fragColor;
void main() {
#if defined(COVERAGE)
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif defined(BACKDROP)
    fragColor = vec4(texture(uTexture, gl_FragCoord.xy / uScreen).rgb, 1.0) * vColor;
#elif defined(FLAT)
    fragColor = vColor;
#else
    fragColor = texture(uTexture, vUv) * vColor;
#endif
#if defined(MASKED)
    vec2 m = (uScreenToMask * vec3(gl_FragCoord.xy, 1.0)).xy;
    bool inside = all(greaterThanEqual(m, uMaskUv.xy)) && all(lessThanEqual(m, uMaskUv.zw));
    fragColor.a *= inside ? texture(uMask, m).a : 0.0;
#endif
}
)";

// One full-screen triangle, made from the vertex id.
constexpr const char* kBlurVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nine taps of a Gaussian along one axis, using linear filtering to read two texels per tap.
constexpr const char* kBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float offsets[3] = float[](0.0, 1.3846153846, 3.2307692308);
    const float weights[3] = float[](0.2270270270, 0.3162162162, 0.0702702703);
    vec3 sum = texture(uTexture, vUv).rgb * weights[0];
    for (int i = 1; i < 3; ++i) {
        sum += texture(uTexture, vUv + uStep * offsets[i]).rgb * weights[i];
        sum += texture(uTexture, vUv - uStep * offsets[i]).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

constexpr int kBackdropDivisor = 4; // the blur works on a quarter-size copy of the screen
// A round is one horizontal and one vertical pass, so the result lands back in the first target,
// where Draw reads it.
constexpr int kBlurRounds = 2;

// The GPU copy of one Texture. Version is the version last uploaded. Owner is weak so that this
// cache does not keep the texture alive, only notices when it has gone.
struct GpuTexture {
    GLuint Id = 0;
    std::uint64_t Version = 0;
    std::weak_ptr<const Texture> Owner;
};

// What a fragment variant samples: nothing (a plain colour), the texture, the texture's coverage, or
// the blurred backdrop.
enum class Shading { Flat, Picture, Coverage, Backdrop, Count };

// Indexed by Shading, so the order must match the enum. The fragment shader does not test PICTURE;
// that variant takes the final #else.
constexpr const char* kShadingDefines[] = {"#define FLAT\n", "#define PICTURE\n", "#define COVERAGE\n",
                                           "#define BACKDROP\n"};

// One compiled variant and where its uniforms are.
struct UiProgram {
    std::unique_ptr<GlProgram> Program;
    // Uniform locations; -1 stands for none. The two mask locations matter only in the masked
    // variants, since the others have no code that reads those uniforms.
    int Screen = -1;
    int ScreenToMask = -1;
    int MaskUv = -1;
};

// A colour texture and the framebuffer that renders into it. Both stay 0 until the first backdrop
// is prepared.
struct BlurTarget {
    GLuint Framebuffer = 0;
    GLuint Texture = 0;
};

// Owns the OpenGL objects named in its members and deletes them in the destructor, which is why it
// cannot be copied: two copies would delete the same names.
class GlUiPass : public UiPass {
public:
    GlUiPass();
    ~GlUiPass() override;
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(const UiDrawList& list) override;

private:
    void BeginState(const UiDrawList& list);
    void EndState();
    GLuint Bind(const Texture* texture);
    void Upload(GpuTexture& gpu, const Texture& texture);
    void PrepareBackdrop(int width, int height);
    void ResizeBlurTargets(int width, int height);
    void BlurInto(const BlurTarget& target, GLuint source, Vector2 step);
    void ForgetDeadTextures();
    static UiProgram MakeVariant(Shading shading, bool masked);
    void UseProgram(Shading shading, bool masked);
    void UseMask(const UiSpriteMask& mask);
    void UseClip(const UiDrawCommand& command);
    void UseTexture(GLuint texture);
    void ForgetState();

    // First index is the shading, second is 1 for masked. m_current points into this array, and
    // UseProgram compares addresses to see whether a switch is needed.
    UiProgram m_variants[static_cast<int>(Shading::Count)][2];
    GlProgram m_blur;
    // Must stay declared after m_blur: members are initialised in declaration order and this one
    // is looked up in that program.
    int m_stepLocation;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    // Has no attributes. The core profile needs a vertex array bound for a draw, even when the
    // shader builds its corners from gl_VertexID.
    GLuint m_emptyVao = 0;
    // One white pixel standing in for a missing or empty texture; multiplying by it leaves the
    // vertex colour unchanged.
    GLuint m_white = 0;
    // Keyed by the texture's id rather than its address, with the weak owner telling when an entry
    // can go.
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    BlurTarget m_blurTargets[2];
    int m_blurWidth = 0;
    int m_blurHeight = 0;
    bool m_backdropReady = false;
    // What is bound now, so a run of commands changes only what differs.
    const UiProgram* m_current = nullptr;
    Vector2 m_screen{0.0f};
    // The texture on unit 0 only; the mask's unit is not tracked here. 0 means unknown and forces
    // the next bind.
    GLuint m_boundTexture = 0;
    // Index into the list's Masks whose uniforms the current program holds, or -1 for none.
    int m_boundMask = -1;
    bool m_scissorOn = false;
    // Meaningful only while m_scissorOn is true.
    UiRect m_scissor;
};

GlUiPass::GlUiPass()
    : m_blur("UI blur", kBlurVertex, kBlurFragment), m_stepLocation(m_blur.Location("uStep")) {
    for (int shading = 0; shading < static_cast<int>(Shading::Count); ++shading) {
        for (int masked = 0; masked < 2; ++masked) {
            m_variants[shading][masked] = MakeVariant(static_cast<Shading>(shading), masked == 1);
        }
    }
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    // The vertex array records the attribute layout together with the buffer bound at each
    // glVertexAttribPointer call, so m_vbo has to be bound first. Binding m_vao is then enough to
    // restore the layout after the blur.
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
    glGenVertexArrays(1, &m_emptyVao);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. With a single level the texture would be
    // incomplete, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlUiPass::~GlUiPass() {
    for (auto& [id, gpu] : m_textures) {
        glDeleteTextures(1, &gpu.Id);
    }
    // OpenGL ignores the name 0 when deleting, so targets that no backdrop ever needed can go
    // through the same calls.
    for (BlurTarget& target : m_blurTargets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteTextures(1, &target.Texture);
    }
    glDeleteTextures(1, &m_white);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
    glDeleteVertexArrays(1, &m_emptyVao);
}

// Replaces the whole image and records its version. gpu.Id must already be a generated name. The
// texture is left bound on the active unit, and m_boundTexture is updated to say so.
void GlUiPass::Upload(GpuTexture& gpu, const Texture& texture) {
    GLint internalFormat = GL_RGBA8;
    GLenum format = GL_RGBA;
    switch (texture.Format()) {
    case TextureFormat::Alpha8:
        // Single-channel pixels go into red, which is where the COVERAGE shader reads them.
        internalFormat = GL_R8;
        format = GL_RED;
        break;
    case TextureFormat::Rgb8:
        internalFormat = GL_RGB8;
        format = GL_RGB;
        break;
    case TextureFormat::Rgba8:
        break;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.Id);
    m_boundTexture = gpu.Id;
    // Rows are packed without padding, while OpenGL expects rows on 4-byte boundaries by default.
    // An RGB image 5 pixels wide has 15-byte rows and would be read skewed. The default is put
    // back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, texture.Width(), texture.Height(), 0, format,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gpu.Version = texture.Version();
}

// Returns the GPU name for a texture, creating or refreshing it as needed. It binds only when it
// creates or uploads, so callers still have to bind the returned name themselves.
GLuint GlUiPass::Bind(const Texture* texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        return m_white;
    }
    // try_emplace either finds the entry or adds a blank one, so a single lookup serves both
    // cases.
    auto [it, created] = m_textures.try_emplace(texture->Id());
    GpuTexture& gpu = it->second;
    if (created) {
        gpu.Owner = texture->weak_from_this();
        glGenTextures(1, &gpu.Id);
        glBindTexture(GL_TEXTURE_2D, gpu.Id);
        m_boundTexture = gpu.Id;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping stops linear filtering at an edge from blending in texels of the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (gpu.Version != texture->Version()) {
        Upload(gpu, *texture);
    }
    return gpu.Id;
}

// Deletes GPU copies whose Texture has no owner left. OpenGL may hand a deleted name out again, so
// m_boundTexture could then match the wrong texture; Draw runs this before BeginState, which
// clears that record.
void GlUiPass::ForgetDeadTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.Owner.expired()) {
            glDeleteTextures(1, &it->second.Id);
            // erase returns the next entry, so the loop must not advance the iterator as well.
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Allocates both targets on first use and reallocates them when the size changes. It binds
// textures without updating m_boundTexture, which PrepareBackdrop puts right with ForgetState.
void GlUiPass::ResizeBlurTargets(int width, int height) {
    if (width == m_blurWidth && height == m_blurHeight) {
        return;
    }
    m_blurWidth = width;
    m_blurHeight = height;
    for (BlurTarget& target : m_blurTargets) {
        if (!target.Framebuffer) {
            glGenFramebuffers(1, &target.Framebuffer);
            glGenTextures(1, &target.Texture);
        }
        glBindTexture(GL_TEXTURE_2D, target.Texture);
        // A null pointer reserves storage without filling it; the blit and the blur passes write
        // the pixels before they are read.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Texture, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Runs one blur pass along step. The blur program, the empty vertex array and the small viewport
// must already be set. The source must not be the target's own texture, because reading a texture
// while rendering into it is undefined.
void GlUiPass::BlurInto(const BlurTarget& target, GLuint source, Vector2 step) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glBindTexture(GL_TEXTURE_2D, source);
    GlProgram::Set(m_stepLocation, step);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Copies what is on screen so far at a quarter size and blurs it both ways, for the backdrop material.
void GlUiPass::PrepareBackdrop(int width, int height) {
    // At least one pixel, since a window 3 pixels wide would otherwise give 3 / 4 = 0 and an empty
    // target.
    const int blurWidth = std::max(1, width / kBackdropDivisor);
    const int blurHeight = std::max(1, height / kBackdropDivisor);
    ResizeBlurTargets(blurWidth, blurHeight);
    // The scissor test also cuts blits, so a clip left from an earlier command would leave part of
    // the copy stale. Blending would mix the blur passes with the old content of their targets.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_blurTargets[0].Framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, blurWidth, blurHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glViewport(0, 0, blurWidth, blurHeight);
    m_blur.Use();
    glBindVertexArray(m_emptyVao);
    // One texel in uv units, so the shader's offsets count texels: a 1920 pixel wide screen gives
    // a 480 wide copy and a step of 1 / 480.
    const Vector2 texel{1.0f / static_cast<float>(blurWidth), 1.0f / static_cast<float>(blurHeight)};
    for (int round = 0; round < kBlurRounds; ++round) {
        BlurInto(m_blurTargets[1], m_blurTargets[0].Texture, {texel.x, 0.0f});
        BlurInto(m_blurTargets[0], m_blurTargets[1].Texture, {0.0f, texel.y});
    }
    // Puts back the window framebuffer, viewport, blending and vertex array that BeginState had
    // set. The scissor stays off, which agrees with the cleared m_scissorOn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBindVertexArray(m_vao);
    ForgetState();
    m_backdropReady = true;
}

// All eight are built with the pass, so a fault in one shows at start rather than on the first screen
// that needs it; the driver compiles each for its pixel state when first drawn.
UiProgram GlUiPass::MakeVariant(Shading shading, bool masked) {
    // #version has to come before everything else in a GLSL source, so the defines are placed
    // between it and the shared body.
    const std::string fragment = std::string("#version 330 core\n") +
                                 kShadingDefines[static_cast<int>(shading)] +
                                 (masked ? "#define MASKED\n" : "") + kUiFragment;
    UiProgram variant;
    variant.Program = std::make_unique<GlProgram>("UI", kUiVertex, fragment.c_str());
    // Uniforms are written to the program in use, so it must be active before the samplers are
    // set. The picture or backdrop is read from unit 0 and the mask from unit 1, and these values
    // stay with the program.
    variant.Program->Use();
    GlProgram::Set(variant.Program->Location("uTexture"), 0);
    GlProgram::Set(variant.Program->Location("uMask"), 1);
    variant.Screen = variant.Program->Location("uScreen");
    variant.ScreenToMask = variant.Program->Location("uScreenToMask");
    variant.MaskUv = variant.Program->Location("uMaskUv");
    return variant;
}

void GlUiPass::UseProgram(Shading shading, bool masked) {
    UiProgram& variant = m_variants[static_cast<int>(shading)][masked ? 1 : 0];
    if (&variant == m_current) {
        return;
    }
    variant.Program->Use();
    // Sent on each switch because the program may still hold the size from an earlier frame.
    GlProgram::Set(variant.Screen, m_screen);
    m_current = &variant;
    m_boundMask = -1; // each program keeps its own mask uniforms
}

// Matches the scissor test to the command. The stored rectangle is compared only while the test is
// on, so turning it back on always sends the rectangle again.
void GlUiPass::UseClip(const UiDrawCommand& command) {
    if (!command.Clipped) {
        if (m_scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            m_scissorOn = false;
        }
        return;
    }
    if (!m_scissorOn) {
        glEnable(GL_SCISSOR_TEST);
        m_scissorOn = true;
    } else if (command.Clip == m_scissor) {
        return;
    }
    m_scissor = command.Clip;
    glScissor(static_cast<GLint>(std::floor(command.Clip.Min.x)),
              static_cast<GLint>(std::floor(command.Clip.Min.y)),
              static_cast<GLsizei>(std::ceil(command.Clip.Size.x)),
              static_cast<GLsizei>(std::ceil(command.Clip.Size.y)));
}

void GlUiPass::UseTexture(GLuint texture) {
    if (texture != m_boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        m_boundTexture = texture;
    }
}

// After the backdrop's blur, nothing bound before can be trusted.
void GlUiPass::ForgetState() {
    // These values make the next Use calls set everything afresh. The caller must have disabled
    // the scissor test itself, because m_scissorOn = false claims that it is off.
    m_current = nullptr;
    m_boundTexture = 0;
    m_boundMask = -1;
    m_scissorOn = false;
}

void GlUiPass::BeginState(const UiDrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, list.Width, list.Height);
    // Order in the list alone decides what lies on top, so depth must not reject later triangles.
    glDisable(GL_DEPTH_TEST);
    // UiMesh winds its quads clockwise with y upwards, which OpenGL treats as back faces by
    // default; culling would remove them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Colour blends over the scene; alpha accumulates coverage, so a screenshot read back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The later texture binds and the m_boundTexture record assume that unit 0 is active.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    ForgetState();
    m_screen = Vector2(static_cast<float>(list.Width), static_cast<float>(list.Height));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // All vertices go up once, so runs differ only in their first vertex and count. The buffer
    // gets new storage for each list that is drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(UiVertex)),
                 list.Vertices.data(), GL_STREAM_DRAW);
}

// The mask's sprite on texture unit 1, and where it lies on the screen, for the current program.
void GlUiPass::UseMask(const UiSpriteMask& mask) {
    // Bind may create or upload the mask texture while unit 1 is active, and would then record it
    // as bound on unit 0. Saving and restoring the value keeps the record true.
    const GLuint onUnitZero = m_boundTexture;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, Bind(mask.Texture));
    glActiveTexture(GL_TEXTURE0);
    m_boundTexture = onUnitZero;
    glUniformMatrix3fv(m_current->ScreenToMask, 1, GL_FALSE, &mask.ScreenToUv[0][0]);
    glUniform4f(m_current->MaskUv, mask.Uv.Min.x, mask.Uv.Min.y, mask.Uv.Max().x, mask.Uv.Max().y);
}

void GlUiPass::EndState() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlUiPass::Draw(const UiDrawList& list) {
    // Done before the early return, so that dead textures are freed even when there is nothing to
    // draw.
    ForgetDeadTextures();
    if (list.Commands.empty() || list.Width <= 0 || list.Height <= 0) {
        return;
    }
    BeginState(list);
    m_backdropReady = false;
    const auto& commands = list.Commands;
    for (size_t first = 0; first < commands.size();) {
        // Neighbouring commands with the same state draw as one run of triangles.
        const UiDrawCommand& command = commands[first];
        size_t last = first + 1;
        GLsizei count = static_cast<GLsizei>(command.VertexCount);
        // Vertices must also follow on directly. A run starting at vertex 0 with 6 vertices takes
        // in a command starting at 6; with 12 counted so far, the next has to start at 12. Source
        // and sorting order do not matter here.
        while (last < commands.size() && commands[last].Texture == command.Texture &&
               commands[last].Material == command.Material && commands[last].Clipped == command.Clipped &&
               commands[last].Clip == command.Clip && commands[last].Mask == command.Mask &&
               commands[last].FirstVertex == command.FirstVertex + static_cast<std::uint32_t>(count)) {
            count += static_cast<GLsizei>(commands[last].VertexCount);
            ++last;
        }
        // The copy holds what the earlier runs drew, so it is made at the first backdrop and not
        // before the loop. Later backdrops in the same list reuse it and do not show UI drawn in
        // between. It must precede the Use calls, since it clears the tracked state.
        if (command.Material == UiMaterial::Backdrop && !m_backdropReady) {
            PrepareBackdrop(list.Width, list.Height);
        }
        UseClip(command);
        const bool masked = command.Mask >= 0;
        GLuint texture = m_blurTargets[0].Texture;
        Shading shading = Shading::Backdrop;
        if (command.Material != UiMaterial::Backdrop) {
            texture = Bind(command.Texture);
            // Coverage keeps its own program even with the white pixel, whose red value of 1 gives
            // full coverage. Other commands without a texture take the flat variant, which samples
            // nothing.
            shading = command.Material == UiMaterial::Coverage ? Shading::Coverage
                      : texture == m_white                     ? Shading::Flat
                                                               : Shading::Picture;
        }
        UseProgram(shading, masked);
        // Has to follow UseProgram, which picks the program that receives the uniforms and resets
        // m_boundMask when it switches.
        if (masked && command.Mask != m_boundMask) {
            UseMask(list.Masks[static_cast<size_t>(command.Mask)]);
            m_boundMask = command.Mask;
        }
        UseTexture(texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.FirstVertex), count);
        first = last;
    }
    EndState();
}

} // namespace

void InstallUiGlPass(World& world) {
    world.Service<UiSystem>().SetPass(std::make_unique<GlUiPass>());
}

void RemoveUiGlPass(World& world) {
    // Does nothing when the world has no UiSystem, so removal does not create one.
    if (auto* system = world.FindService<UiSystem>()) {
        system->SetPass(nullptr);
    }
}

} // namespace engine
