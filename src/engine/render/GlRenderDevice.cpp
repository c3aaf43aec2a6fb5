/*
 * Draws render lists with OpenGL. Draw takes one view through a fixed order of passes: shadow map,
 * opaque meshes, sky, transparent meshes, ribbons, billboards, outlines. BeginFrame points the
 * draw framebuffer and its size at the scene target, the views of the frame draw there, and
 * EndScene copies the result to the window; DrawOffscreen borrows the same fields for one picture
 * and then puts the scene's back. Meshes are uploaded when first drawn, and the lit, ribbon and
 * billboard programs are built when a view first needs their variant. The passes share GL state,
 * so each relies on what Draw set just before it.
 */
#include "engine/render/GlRenderDevice.h"

#include "engine/render/GlProgram.h"
#include "engine/render/GlColorDepthTarget.h"
#include "engine/render/GlSceneTarget.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// Uniforms every scene shader shares through the sky snippet.
struct SkyUniforms {
    // Locations are looked up once per program. One that a shader does not use is -1, and setting
    // it does nothing.
    int SkyTop, SkyHorizon, SkyGround, LightDirection, LightColor, CameraPosition, FogStart, FogEnd;

    explicit SkyUniforms(const GlProgram& p)
        : SkyTop(p.Location("uSkyTop")), SkyHorizon(p.Location("uSkyHorizon")),
          SkyGround(p.Location("uSkyGround")), LightDirection(p.Location("uLightDirection")),
          LightColor(p.Location("uLightColor")), CameraPosition(p.Location("uCameraPosition")),
          FogStart(p.Location("uFogStart")), FogEnd(p.Location("uFogEnd")) {}

    // The program these locations came from must be in use.
    void Apply(const ViewParams& view) const {
        // The shader declares the sky and light colours as vec3, and GL rejects a four-component
        // write to one, so alpha is dropped here.
        GlProgram::Set(SkyTop, Vector3(view.SkyTop.r, view.SkyTop.g, view.SkyTop.b));
        GlProgram::Set(SkyHorizon, Vector3(view.SkyHorizon.r, view.SkyHorizon.g, view.SkyHorizon.b));
        GlProgram::Set(SkyGround, Vector3(view.SkyGround.r, view.SkyGround.g, view.SkyGround.b));
        GlProgram::Set(LightDirection, view.LightDirection);
        GlProgram::Set(LightColor, Vector3(view.LightColor.r, view.LightColor.g, view.LightColor.b));
        GlProgram::Set(CameraPosition, view.CameraPosition);
        GlProgram::Set(FogStart, view.FogStart);
        GlProgram::Set(FogEnd, view.FogEnd);
    }
};

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// A scene program and its sky uniforms.
struct SceneProgram {
    // Must stay declared before Sky: members are initialised in declaration order, and Sky asks
    // this program for its locations.
    GlProgram Program;
    SkyUniforms Sky{Program};

    SceneProgram(const char* name, const std::string& vertex, const std::string& fragment)
        : Program(name, vertex.c_str(), fragment.c_str()) {}
};

// The programs of one kind, built the first time a view needs each variant.
class SceneProgramVariants {
public:
    using Source = std::string (*)(const shaders::ShaderVariant&);
    SceneProgramVariants(const char* name, Source vertex, Source fragment)
        : m_name(name), m_vertex(vertex), m_fragment(fragment) {}

    // A new key starts as a null pointer and is filled by compiling, so the first view with a new
    // variant pays for it in the middle of a frame. If compiling throws, the entry stays null and
    // the next call tries again. The map holds pointers, so a returned reference survives later
    // insertions.
    SceneProgram& For(const shaders::ShaderVariant& variant) {
        std::unique_ptr<SceneProgram>& program = m_programs[variant.Key()];
        if (!program) {
            program = std::make_unique<SceneProgram>(m_name, m_vertex(variant), m_fragment(variant));
        }
        return *program;
    }

private:
    // Kept as a pointer, not copied, so the name must outlive this object; string literals do.
    const char* m_name;
    Source m_vertex;
    Source m_fragment;
    std::unordered_map<int, std::unique_ptr<SceneProgram>> m_programs;
};

// The compile-time features a view asks of the scene programs.
shaders::ShaderVariant VariantOf(const ViewParams& view) {
    shaders::ShaderVariant variant;
    variant.Shadows = view.Shadows;
    // A refinement counts only with the feature it refines. Shadows off with SoftShadows on gives
    // the same variant as both off, so no second program is built for the same picture. Additive
    // is left alone here and set by BillboardPass.
    variant.SoftShadows = view.Shadows && view.SoftShadows;
    variant.Fog = view.Fog;
    variant.SkyFog = view.Fog && view.SkyFog;
    return variant;
}

// Plain handles: copying one does not copy the GL objects, which the device's destructor deletes.
struct GpuMesh {
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLsizei Count = 0;
};

// A vertex buffer refilled every frame with CPU-built geometry.
struct StreamBuffer {
    GLuint Vao = 0;
    GLuint Vbo = 0;
};

class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    std::string_view Name() const override { return "opengl"; }
    std::string_view Rasteriser() const override { return m_rasteriser; }
    void BeginFrame(int width, int height, float sceneScale) override;
    void Draw(const RenderList& list) override;
    void EndScene() override;
    Image ReadPixels() override;
    Image DrawOffscreen(const RenderList& list) override;

private:
    void SizeShadowMap(int size);

    const GpuMesh& Upload(const Mesh& mesh);
    void DrawMesh(const MeshDraw& draw, int model);
    void ShadowPass(const RenderList& list);
    void OpaquePass(const RenderList& list, bool transparent);
    void SkyPass(const ViewParams& view);
    void RibbonPass(const RenderList& list);
    void BillboardPass(const ViewParams& view, const std::vector<BillboardVertex>& vertices, bool additive);
    void OutlinePass(const RenderList& list);
    template <class V> void Stream(StreamBuffer& buffer, const std::vector<V>& vertices);

    std::string m_rasteriser;
    int m_screenWidth = 1;
    int m_screenHeight = 1;
    bool m_inScene = false; // between BeginFrame and EndScene
    int m_width = 1;        // of what the views draw into
    int m_height = 1;
    // The size outline widths are measured in: the screen's, or the offscreen picture's while it draws.
    Vector2 m_outlinePixels{1.0f};

    SceneProgramVariants m_lit{"lit", &shaders::LitVertex, &shaders::LitFragment};
    GlProgram m_depth{"depth", shaders::DepthVertex().c_str(), shaders::DepthFragment().c_str()};
    SceneProgram m_sky{"sky", shaders::SkyVertex(), shaders::SkyFragment()};
    SceneProgramVariants m_billboard{"billboard", &shaders::BillboardVertex, &shaders::BillboardFragment};
    SceneProgramVariants m_ribbon{"ribbon", &shaders::RibbonVertex, &shaders::RibbonFragment};
    GlProgram m_outline{"outline", shaders::OutlineVertex().c_str(), shaders::OutlineFragment().c_str()};
    GlSceneTarget m_scene;

    // Keyed by mesh id and kept until the device is destroyed.
    std::unordered_map<std::uint32_t, GpuMesh> m_meshes;
    StreamBuffer m_billboards;
    StreamBuffer m_ribbons;
    // A core profile draws nothing without a vertex array bound, even when the shader reads no
    // attributes, as in SkyPass.
    GLuint m_emptyVao = 0;
    GLuint m_shadowFbo = 0;
    GLuint m_shadowTexture = 0;
    // Zero until the first allocation, so SizeShadowMap does not mistake a real size for one it
    // already has.
    int m_shadowSize = 0;
    GLuint m_drawFbo = 0; // where views go: the window's, or the offscreen one while it draws
    GlColorDepthTarget m_offscreen{"offscreen"};
};

GlRenderDevice::GlRenderDevice() {
    glGenVertexArrays(1, &m_emptyVao);

    const GLubyte* rasteriser = glGetString(GL_RENDERER);
    m_rasteriser = rasteriser ? reinterpret_cast<const char*>(rasteriser) : "unknown";

    glGenTextures(1, &m_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    // With comparison turned on below, linear filtering blends the results of neighbouring
    // comparisons rather than the depths themselves.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The lit shader samples this through sampler2DShadow, which needs comparison mode. With
    // LEQUAL a lookup gives 1 (lit) where the point is no farther from the light than the stored
    // depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    // Gives the texture storage even if no view casts shadows, since OpaquePass binds it either
    // way.
    SizeShadowMap(ViewParams{}.ShadowMapSize);
    // SizeShadowMap leaves its own framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &m_billboards.Vao);
    glGenBuffers(1, &m_billboards.Vbo);
    // The vertex array records each attribute's layout together with the buffer bound at that
    // moment, so the buffer is bound before the pointers are set. Attribute numbers match the
    // layout locations in the billboard vertex shader: 0 position, 1 corner, 2 colour, 3 shape.
    glBindVertexArray(m_billboards.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_billboards.Vbo);
    const GLsizei billboardStride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, billboardStride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, billboardStride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, Corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, billboardStride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, Tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, billboardStride,
                          reinterpret_cast<void*>(offsetof(BillboardVertex, Shape)));

    glGenVertexArrays(1, &m_ribbons.Vao);
    glGenBuffers(1, &m_ribbons.Vbo);
    // Same scheme as the billboards, but here attribute 1 is the colour, as the ribbon shader
    // declares it.
    glBindVertexArray(m_ribbons.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ribbons.Vbo);
    const GLsizei ribbonStride = sizeof(RibbonVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<void*>(offsetof(RibbonVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<void*>(offsetof(RibbonVertex, Tint)));
    glBindVertexArray(0);

    // Meshes are wound so that faces seen from outside run clockwise on our left-handed screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

// Frees the handles held directly; programs and targets are members that clean up after themselves
// once this body ends. The context must still be current.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, mesh] : m_meshes) {
        glDeleteBuffers(1, &mesh.Vbo);
        glDeleteVertexArrays(1, &mesh.Vao);
    }
    for (StreamBuffer* buffer : {&m_billboards, &m_ribbons}) {
        glDeleteBuffers(1, &buffer->Vbo);
        glDeleteVertexArrays(1, &buffer->Vao);
    }
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteTextures(1, &m_shadowTexture);
}

// The shadow map at the size the view asks for, reallocated only when that changes.
void GlRenderDevice::SizeShadowMap(int size) {
    if (size == m_shadowSize) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    // The null pointer allocates without filling, so the contents are undefined until ShadowPass
    // clears them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; otherwise the
    // framebuffer could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map framebuffer is incomplete");
    }
    // Recorded only after the check passes, so a size that failed is tried again on the next call.
    // The shadow framebuffer is left bound.
    m_shadowSize = size;
}

// Points the draw fields at the offscreen target, runs an ordinary Draw, reads the pixels back and
// then restores the scene's fields, so views drawn afterwards land where they did before.
Image GlRenderDevice::DrawOffscreen(const RenderList& list) {
    // A framebuffer needs at least one pixel each way: a 0 by 0 view becomes 1 by 1.
    const int width = std::max(1, list.View.Width);
    const int height = std::max(1, list.View.Height);
    m_offscreen.Resize(width, height);
    const int sceneWidth = m_width;
    const int sceneHeight = m_height;
    const Vector2 outlinePixels = m_outlinePixels;
    m_drawFbo = m_offscreen.Framebuffer();
    m_width = width;
    m_height = height;
    m_outlinePixels = {static_cast<float>(width), static_cast<float>(height)};
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreen.Framebuffer());
    glViewport(0, 0, width, height);
    // glClear obeys the write masks, so both are opened first or old depth and stencil values
    // could survive. The black fill is what shows behind a view that clears only depth.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Draw(list);
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreen.Framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are packed tightly. With GL's default alignment of 4, a picture 5 pixels wide would
    // take 16 bytes a row instead of 15. Rows arrive bottom first and are not flipped here.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.Rgb.data());
    m_drawFbo = m_scene.Framebuffer();
    m_width = sceneWidth;
    m_height = sceneHeight;
    m_outlinePixels = outlinePixels;
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glViewport(0, 0, m_width, m_height);
    return image;
}

// Returns the cached buffers for the mesh's id, making them on first use. A later change to the
// vertices under the same id is not picked up. Vertices are unindexed, three to a triangle, so 12
// triangles give a Count of 36.
const GpuMesh& GlRenderDevice::Upload(const Mesh& mesh) {
    auto found = m_meshes.find(mesh.Id());
    if (found != m_meshes.end()) {
        return found->second;
    }
    GpuMesh gpu;
    gpu.Count = static_cast<GLsizei>(mesh.Vertices().size());
    glGenVertexArrays(1, &gpu.Vao);
    glGenBuffers(1, &gpu.Vbo);
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, Normal)));
    glBindVertexArray(0);
    // References into an unordered_map stay valid when other entries are added, so the caller may
    // hold this one while more meshes are uploaded.
    return m_meshes.emplace(mesh.Id(), gpu).first->second;
}

void GlRenderDevice::BeginFrame(int width, int height, float sceneScale) {
    m_screenWidth = width;
    m_screenHeight = height;
    // Masks and clear colour are set before m_scene.Begin, because Begin clears with whatever is
    // current.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_scene.Begin(width, height, sceneScale);
    m_drawFbo = m_scene.Framebuffer();
    m_width = m_scene.Width();
    m_height = m_scene.Height();
    // The full window size, not the scaled one, so outlines keep their width on screen. At a width
    // of 1920 and scale 0.5 the scene is 960 wide; a 4 pixel outline covers 2 scene pixels, which
    // become 4 again when stretched.
    m_outlinePixels = {static_cast<float>(width), static_cast<float>(height)};
    m_inScene = true;
}

void GlRenderDevice::EndScene() {
    m_scene.Present();
    // Zero is the window's framebuffer, which Present has left bound; ReadPixels binds this field
    // again when it is done.
    m_drawFbo = 0;
    m_inScene = false;
}

// Draws one view into m_drawFbo and may run several times a frame. It sets the depth, blend and
// cull state it needs itself, so it does not depend on what the previous view or a copy to the
// screen left behind.
void GlRenderDevice::Draw(const RenderList& list) {
    const ViewParams& view = list.View;
    if (view.Shadows) {
        ShadowPass(list);
    }
    // ShadowPass changes both framebuffer and viewport, so these are set after it.
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glViewport(0, 0, m_width, m_height);
    glDepthMask(GL_TRUE);
    if (view.Clear == CameraClear::SolidColor) {
        glClearColor(view.Background.r, view.Background.g, view.Background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // Colour is kept: a sky view paints over what the meshes leave open, and other modes show
        // what was drawn before.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // The sky lies at depth 1.0, exactly the cleared value. LEQUAL lets it pass there, where LESS
    // would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    OpaquePass(list, false);
    if (view.Clear == CameraClear::Sky) {
        // The sky's triangle runs counter-clockwise on screen, which counts as a back face here,
        // so culling would remove it. Drawing it after the opaque meshes spares shading the pixels
        // they cover.
        glDisable(GL_CULL_FACE);
        SkyPass(view);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against opaque depth but do not write their own, so they
    // cannot cut holes in each other. They blend in list order.
    glDepthMask(GL_FALSE);
    OpaquePass(list, true);
    // Ribbons and billboards are flat, so they are drawn whichever way they face.
    glDisable(GL_CULL_FACE);
    RibbonPass(list);
    BillboardPass(view, list.Billboards, false);
    // Adds light instead of covering: red 0.8 at alpha 0.5 adds 0.4 to what is there. Sums do not
    // depend on order, unlike the blend above.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    BillboardPass(view, list.AdditiveBillboards, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    OutlinePass(list);
    // Writes were off for the blended passes; they go back on so that later depth clears work.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The location must belong to the program in use, and draw.Shape must not be null. Tint and
// emission are not read here; passes that need them set them beforehand.
void GlRenderDevice::DrawMesh(const MeshDraw& draw, int model) {
    const GpuMesh& gpu = Upload(*draw.Shape);
    GlProgram::Set(model, draw.Model);
    glBindVertexArray(gpu.Vao);
    glDrawArrays(GL_TRIANGLES, 0, gpu.Count);
}

void GlRenderDevice::ShadowPass(const RenderList& list) {
    // Comes first because it may reallocate the map, and the viewport below uses the resulting
    // size.
    SizeShadowMap(list.View.ShadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Casters are closed, so what the light meets first is always a face turned towards it: the faces
    // turned away would only fail the depth test, at the same cost a texel.
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by more on faces steep to it, so a lit surface
    // does not shadow itself through rounding. It works together with uNormalOffset in OpaquePass.
    glPolygonOffset(2.0f, 4.0f);
    m_depth.Use();
    // OutlinePass uses the same program with the camera's matrix, so this is set again each time.
    GlProgram::Set(m_depth.Location("uViewProjection"), list.View.LightViewProjection);
    const int model = m_depth.Location("uModel");
    for (const MeshDraw& draw : list.ShadowCasters) {
        DrawMesh(draw, model);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the opaque or the transparent list with the same lit program. Blending and depth writes
// are not touched here; Draw sets them before each call.
void GlRenderDevice::OpaquePass(const RenderList& list, bool transparent) {
    const std::vector<MeshDraw>& draws = transparent ? list.Transparent : list.Opaque;
    if (draws.empty()) {
        return;
    }
    const ViewParams& view = list.View;
    SceneProgram& program = m_lit.For(VariantOf(view));
    const GlProgram& lit = program.Program;
    lit.Use();
    program.Sky.Apply(view);
    GlProgram::Set(lit.Location("uViewProjection"), view.ViewProjection);
    // Shadow uniforms are sent whether or not the variant has shadows; without them the locations
    // are -1 and the calls do nothing.
    GlProgram::Set(lit.Location("uLightViewProjection"), view.LightViewProjection);
    GlProgram::Set(lit.Location("uAmbientSky"), Rgb(view.AmbientSky));
    GlProgram::Set(lit.Location("uAmbientGround"), Rgb(view.AmbientGround));
    GlProgram::Set(lit.Location("uShadowStrength"), view.ShadowStrength);
    GlProgram::Set(lit.Location("uShadowDistance"), view.ShadowDistance);
    // Finds the size of one shadow texel in world units. Clip space is 2 wide, so a texel is 2 /
    // size of it, and w = 0 keeps translation out. For a light view 40 units wide and a 2048 map,
    // 2 / 2048 becomes 40 / 2048, about 0.0195; times 1.5 that gives an offset of about 0.029
    // along the normal.
    const glm::vec4 texelProbe = glm::inverse(view.LightViewProjection) *
                                 glm::vec4(2.0f / static_cast<float>(view.ShadowMapSize), 0, 0, 0);
    GlProgram::Set(lit.Location("uNormalOffset"), glm::length(glm::vec3(texelProbe)) * 1.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    // A sampler uniform takes the texture unit's number, here unit 0, not the texture's handle.
    GlProgram::Set(lit.Location("uShadowMap"), 0);
    const int model = lit.Location("uModel");
    const int normal = lit.Location("uNormalMatrix");
    const int colour = lit.Location("uColor");
    const int emission = lit.Location("uEmission");
    for (const MeshDraw& draw : draws) {
        GlProgram::SetNormalMatrix(normal, draw.Model);
        GlProgram::Set(colour, draw.Tint);
        GlProgram::Set(emission, draw.Emission);
        DrawMesh(draw, model);
    }
}

void GlRenderDevice::SkyPass(const ViewParams& view) {
    glDepthMask(GL_FALSE);
    m_sky.Program.Use();
    m_sky.Sky.Apply(view);
    // Lets the vertex shader turn screen corners back into world points, from which it gets the
    // view rays.
    GlProgram::Set(m_sky.Program.Location("uInverseViewProjection"), glm::inverse(view.ViewProjection));
    glBindVertexArray(m_emptyVao);
    // No buffer is read: the shader makes the three corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Refills the buffer and draws it as triangles. The right program must already be in use, and the
// callers skip empty lists.
template <class V> void GlRenderDevice::Stream(StreamBuffer& buffer, const std::vector<V>& vertices) {
    glBindVertexArray(buffer.Vao);
    // Binding a vertex array does not bind its vertex buffer for uploads, so that is done
    // separately.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Vbo);
    // Orphan the old storage so the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)),
                    vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

// Ribbon vertices are already in world space, so no model matrix is set.
void GlRenderDevice::RibbonPass(const RenderList& list) {
    if (list.Ribbons.empty()) {
        return;
    }
    SceneProgram& program = m_ribbon.For(VariantOf(list.View));
    program.Program.Use();
    program.Sky.Apply(list.View);
    GlProgram::Set(program.Program.Location("uViewProjection"), list.View.ViewProjection);
    Stream(m_ribbons, list.Ribbons);
}

// The additive flag picks the shader variant only; the caller must have set the matching blend
// function.
void GlRenderDevice::BillboardPass(const ViewParams& view, const std::vector<BillboardVertex>& vertices,
                                   bool additive) {
    if (vertices.empty()) {
        return;
    }
    shaders::ShaderVariant variant = VariantOf(view);
    variant.Additive = additive;
    SceneProgram& program = m_billboard.For(variant);
    program.Program.Use();
    program.Sky.Apply(view);
    GlProgram::Set(program.Program.Location("uViewProjection"), view.ViewProjection);
    Stream(m_billboards, vertices);
}

// Uses two passes over the same meshes: one marks their pixels with stencil 1, the other draws
// widened copies where the mark is absent, which leaves a rim. A rim therefore does not cross
// another highlighted mesh.
void GlRenderDevice::OutlinePass(const RenderList& list) {
    if (list.Outlines.empty()) {
        return;
    }
    const Matrix4& viewProjection = list.View.ViewProjection;
    glEnable(GL_STENCIL_TEST);
    // The clear obeys this mask, so it has to be open first. Clearing here drops marks left by an
    // earlier view.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    if (list.OutlinesDepthTested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        // Without the test, the rims also show through whatever stands in front.
        glDisable(GL_DEPTH_TEST);
    }
    // First mark the highlighted meshes themselves, then draw the grown copies everywhere else.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // The mark is written where the depth test passes or is off; pixels hidden by nearer things
    // stay unmarked.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    m_depth.Use();
    GlProgram::Set(m_depth.Location("uViewProjection"), viewProjection);
    int model = m_depth.Location("uModel");
    for (const OutlineDraw& outline : list.Outlines) {
        DrawMesh({outline.Shape, outline.Model, outline.Tint, 0.0f, 0.0f}, model);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    // The operation is still REPLACE, so an open mask would let the first rim mark its pixels and
    // block a later rim that overlaps it.
    glStencilMask(0x00);
    m_outline.Use();
    GlProgram::Set(m_outline.Location("uViewProjection"), viewProjection);
    GlProgram::Set(m_outline.Location("uViewport"), m_outlinePixels);
    model = m_outline.Location("uModel");
    const int colour = m_outline.Location("uColor");
    const int width = m_outline.Location("uWidth");
    for (const OutlineDraw& outline : list.Outlines) {
        GlProgram::Set(colour, outline.Tint);
        GlProgram::Set(width, outline.Width);
        DrawMesh({outline.Shape, outline.Model, outline.Tint, 0.0f, 0.0f}, model);
    }
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Returns the window's picture at full window size, whatever the scene's scale.
Image GlRenderDevice::ReadPixels() {
    // Read between views (a camera's capture before the UI), a scaled scene is not on the screen yet.
    if (m_inScene) {
        m_scene.CopyToScreen();
    }
    const int width = m_screenWidth;
    const int height = m_screenHeight;
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.Rgb.data());
    // Goes back to the scene's framebuffer in mid-scene, or the window's after EndScene. The
    // viewport is not restored; Draw sets its own.
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    return image;
}

} // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice() {
    return std::make_unique<GlRenderDevice>();
}

} // namespace engine
