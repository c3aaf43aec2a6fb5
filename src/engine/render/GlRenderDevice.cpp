#include "engine/render/GlRenderDevice.h"

#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>
#include <glm/matrix.hpp>

#include <cstddef>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

// Uniforms every scene shader shares through the sky snippet.
struct SkyUniforms {
    int SkyTop, SkyHorizon, SkyGround, LightDirection, LightColor, CameraPosition, Fog, FogStart, FogEnd;

    explicit SkyUniforms(const GlProgram& p)
        : SkyTop(p.Location("uSkyTop")), SkyHorizon(p.Location("uSkyHorizon")),
          SkyGround(p.Location("uSkyGround")), LightDirection(p.Location("uLightDirection")),
          LightColor(p.Location("uLightColor")), CameraPosition(p.Location("uCameraPosition")),
          Fog(p.Location("uFog")), FogStart(p.Location("uFogStart")), FogEnd(p.Location("uFogEnd")) {}

    void Apply(const ViewParams& view) const {
        GlProgram::Set(SkyTop, Vector3(view.SkyTop.r, view.SkyTop.g, view.SkyTop.b));
        GlProgram::Set(SkyHorizon, Vector3(view.SkyHorizon.r, view.SkyHorizon.g, view.SkyHorizon.b));
        GlProgram::Set(SkyGround, Vector3(view.SkyGround.r, view.SkyGround.g, view.SkyGround.b));
        GlProgram::Set(LightDirection, view.LightDirection);
        GlProgram::Set(LightColor, Vector3(view.LightColor.r, view.LightColor.g, view.LightColor.b));
        GlProgram::Set(CameraPosition, view.CameraPosition);
        GlProgram::Set(Fog, view.Fog ? 1 : 0);
        GlProgram::Set(FogStart, view.FogStart);
        GlProgram::Set(FogEnd, view.FogEnd);
    }
};

Vector3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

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
    void BeginFrame(int width, int height) override;
    void Draw(const RenderList& list) override;
    Image ReadPixels() override;
    Image DrawOffscreen(const RenderList& list) override;

private:
    void SizeOffscreen(int width, int height);

    const GpuMesh& Upload(const Mesh& mesh);
    void DrawMesh(const MeshDraw& draw, int model);
    void ShadowPass(const RenderList& list);
    void OpaquePass(const RenderList& list, bool transparent);
    void SkyPass(const ViewParams& view);
    void RibbonPass(const RenderList& list);
    void BillboardPass(const ViewParams& view, const std::vector<BillboardVertex>& vertices, bool additive);
    void OutlinePass(const RenderList& list);
    template <class V> void Stream(StreamBuffer& buffer, const std::vector<V>& vertices);

    int m_width = 1;
    int m_height = 1;

    GlProgram m_lit{"lit", shaders::LitVertex().c_str(), shaders::LitFragment().c_str()};
    GlProgram m_depth{"depth", shaders::DepthVertex().c_str(), shaders::DepthFragment().c_str()};
    GlProgram m_sky{"sky", shaders::SkyVertex().c_str(), shaders::SkyFragment().c_str()};
    GlProgram m_billboard{"billboard", shaders::BillboardVertex().c_str(),
                          shaders::BillboardFragment().c_str()};
    GlProgram m_ribbon{"ribbon", shaders::RibbonVertex().c_str(), shaders::RibbonFragment().c_str()};
    GlProgram m_outline{"outline", shaders::OutlineVertex().c_str(), shaders::OutlineFragment().c_str()};
    SkyUniforms m_litSky{m_lit}, m_skySky{m_sky}, m_billboardSky{m_billboard}, m_ribbonSky{m_ribbon};

    std::unordered_map<std::uint32_t, GpuMesh> m_meshes;
    StreamBuffer m_billboards;
    StreamBuffer m_ribbons;
    GLuint m_emptyVao = 0;
    GLuint m_shadowFbo = 0;
    GLuint m_shadowTexture = 0;
    GLuint m_drawFbo = 0; // where views go: the window's, or the offscreen one while it draws
    GLuint m_offscreenFbo = 0;
    GLuint m_offscreenColor = 0;
    GLuint m_offscreenDepth = 0;
    int m_offscreenWidth = 0;
    int m_offscreenHeight = 0;
};

GlRenderDevice::GlRenderDevice() {
    glGenVertexArrays(1, &m_emptyVao);

    glGenTextures(1, &m_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &m_billboards.Vao);
    glGenBuffers(1, &m_billboards.Vbo);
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
    glDeleteFramebuffers(1, &m_offscreenFbo);
    glDeleteRenderbuffers(1, &m_offscreenColor);
    glDeleteRenderbuffers(1, &m_offscreenDepth);
}

// One offscreen surface, grown or shrunk to the size asked for.
void GlRenderDevice::SizeOffscreen(int width, int height) {
    if (m_offscreenFbo && width == m_offscreenWidth && height == m_offscreenHeight) {
        return;
    }
    if (!m_offscreenFbo) {
        glGenFramebuffers(1, &m_offscreenFbo);
        glGenRenderbuffers(1, &m_offscreenColor);
        glGenRenderbuffers(1, &m_offscreenDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_offscreenColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_offscreenDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_offscreenColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_offscreenDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the offscreen framebuffer is incomplete");
    }
    m_offscreenWidth = width;
    m_offscreenHeight = height;
}

Image GlRenderDevice::DrawOffscreen(const RenderList& list) {
    const int width = std::max(1, list.View.Width);
    const int height = std::max(1, list.View.Height);
    SizeOffscreen(width, height);
    const int screenWidth = m_width;
    const int screenHeight = m_height;
    m_drawFbo = m_offscreenFbo;
    m_width = width;
    m_height = height;
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreenFbo);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Draw(list);
    Image image(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_offscreenFbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.Rgb.data());
    m_drawFbo = 0;
    m_width = screenWidth;
    m_height = screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m_width, m_height);
    return image;
}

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
    return m_meshes.emplace(mesh.Id(), gpu).first->second;
}

void GlRenderDevice::BeginFrame(int width, int height) {
    m_width = width;
    m_height = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderDevice::Draw(const RenderList& list) {
    const ViewParams& view = list.View;
    if (view.Shadows) {
        ShadowPass(list);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFbo);
    glViewport(0, 0, m_width, m_height);
    glDepthMask(GL_TRUE);
    if (view.Clear == CameraClear::SolidColor) {
        glClearColor(view.Background.r, view.Background.g, view.Background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    OpaquePass(list, false);
    if (view.Clear == CameraClear::Sky) {
        glDisable(GL_CULL_FACE);
        SkyPass(view);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    OpaquePass(list, true);
    glDisable(GL_CULL_FACE);
    RibbonPass(list);
    BillboardPass(view, list.Billboards, false);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    BillboardPass(view, list.AdditiveBillboards, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    OutlinePass(list);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderDevice::DrawMesh(const MeshDraw& draw, int model) {
    const GpuMesh& gpu = Upload(*draw.Shape);
    GlProgram::Set(model, draw.Model);
    glBindVertexArray(gpu.Vao);
    glDrawArrays(GL_TRIANGLES, 0, gpu.Count);
}

void GlRenderDevice::ShadowPass(const RenderList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    m_depth.Use();
    GlProgram::Set(m_depth.Location("uViewProjection"), list.View.LightViewProjection);
    const int model = m_depth.Location("uModel");
    for (const MeshDraw& draw : list.ShadowCasters) {
        DrawMesh(draw, model);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderDevice::OpaquePass(const RenderList& list, bool transparent) {
    const std::vector<MeshDraw>& draws = transparent ? list.Transparent : list.Opaque;
    if (draws.empty()) {
        return;
    }
    const ViewParams& view = list.View;
    m_lit.Use();
    m_litSky.Apply(view);
    GlProgram::Set(m_lit.Location("uViewProjection"), view.ViewProjection);
    GlProgram::Set(m_lit.Location("uLightViewProjection"), view.LightViewProjection);
    GlProgram::Set(m_lit.Location("uAmbientSky"), Rgb(view.AmbientSky));
    GlProgram::Set(m_lit.Location("uAmbientGround"), Rgb(view.AmbientGround));
    GlProgram::Set(m_lit.Location("uShadows"), view.Shadows ? 1 : 0);
    GlProgram::Set(m_lit.Location("uShadowStrength"), view.ShadowStrength);
    GlProgram::Set(m_lit.Location("uShadowDistance"), view.ShadowDistance);
    const glm::vec4 texelProbe =
        glm::inverse(view.LightViewProjection) * glm::vec4(2.0f / kShadowMapSize, 0, 0, 0);
    GlProgram::Set(m_lit.Location("uNormalOffset"), glm::length(glm::vec3(texelProbe)) * 1.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
    GlProgram::Set(m_lit.Location("uShadowMap"), 0);
    const int model = m_lit.Location("uModel");
    const int normal = m_lit.Location("uNormalMatrix");
    const int colour = m_lit.Location("uColor");
    const int emission = m_lit.Location("uEmission");
    for (const MeshDraw& draw : draws) {
        GlProgram::SetNormalMatrix(normal, draw.Model);
        GlProgram::Set(colour, draw.Tint);
        GlProgram::Set(emission, draw.Emission);
        DrawMesh(draw, model);
    }
}

void GlRenderDevice::SkyPass(const ViewParams& view) {
    glDepthMask(GL_FALSE);
    m_sky.Use();
    m_skySky.Apply(view);
    GlProgram::Set(m_sky.Location("uInverseViewProjection"), glm::inverse(view.ViewProjection));
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

template <class V> void GlRenderDevice::Stream(StreamBuffer& buffer, const std::vector<V>& vertices) {
    glBindVertexArray(buffer.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Vbo);
    // Orphan the old storage so the driver need not wait for last frame's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)),
                    vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

void GlRenderDevice::RibbonPass(const RenderList& list) {
    if (list.Ribbons.empty()) {
        return;
    }
    m_ribbon.Use();
    m_ribbonSky.Apply(list.View);
    GlProgram::Set(m_ribbon.Location("uViewProjection"), list.View.ViewProjection);
    Stream(m_ribbons, list.Ribbons);
}

void GlRenderDevice::BillboardPass(const ViewParams& view, const std::vector<BillboardVertex>& vertices,
                                   bool additive) {
    if (vertices.empty()) {
        return;
    }
    m_billboard.Use();
    m_billboardSky.Apply(view);
    GlProgram::Set(m_billboard.Location("uViewProjection"), view.ViewProjection);
    GlProgram::Set(m_billboard.Location("uAdditive"), additive ? 1 : 0);
    Stream(m_billboards, vertices);
}

void GlRenderDevice::OutlinePass(const RenderList& list) {
    if (list.Outlines.empty()) {
        return;
    }
    const Matrix4& viewProjection = list.View.ViewProjection;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDepthMask(GL_FALSE);
    if (list.OutlinesDepthTested) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // First mark the highlighted meshes themselves, then draw the grown copies everywhere else.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    m_depth.Use();
    GlProgram::Set(m_depth.Location("uViewProjection"), viewProjection);
    int model = m_depth.Location("uModel");
    for (const OutlineDraw& outline : list.Outlines) {
        DrawMesh({outline.Shape, outline.Model, outline.Tint, 0.0f, 0.0f}, model);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilMask(0x00);
    m_outline.Use();
    GlProgram::Set(m_outline.Location("uViewProjection"), viewProjection);
    GlProgram::Set(m_outline.Location("uViewport"),
                   Vector2(static_cast<float>(m_width), static_cast<float>(m_height)));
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

Image GlRenderDevice::ReadPixels() {
    Image image(m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, image.Rgb.data());
    return image;
}

} // namespace

std::unique_ptr<RenderDevice> CreateGlRenderDevice() {
    return std::make_unique<GlRenderDevice>();
}

} // namespace engine
