/*
 * Declares a builder that is bound to one renderer, one camera and one output list when it is
 * constructed, and is run through Build(). Most of its private steps take no arguments, and none
 * but the two bounds tests return a value. What the steps share, such as the frustum, the camera
 * axes, the light's view matrix and the shadow radius, is therefore kept in members.
 */
#pragma once

#include "engine/render/Frustum.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class RenderSettings;
class TrailRenderer;
class LineRenderer;
struct TrailPoint;

// Turns the renderer's components into one camera's RenderList: culling, sorting, the shadow fit,
// and the camera-facing geometry of sprites, particles, trails and lines.
class ViewBuilder {
public:
    ViewBuilder(Renderer& renderer, Camera& camera, RenderList& out);

    void Build();

private:
    void SetUpView();
    void SetUpLight();
    void CollectMeshes();
    void CollectSprites();
    void CollectParticles();
    void AddParticles(const ParticleSystem& system, std::vector<BillboardVertex>& out);
    void CollectRibbons();
    void AddTrail(const TrailRenderer& trail);
    void AddLine(const LineRenderer& line);
    void AddRibbonSegment(Vector3 a, Vector3 b, Vector3 sideA, Vector3 sideB, Color tintA, Color tintB);
    void CollectOutlines();
    void AddQuad(std::vector<BillboardVertex>& out, Vector3 centre, float size, Color tint,
                 float shape) const;
    bool InShadowBox(const Bounds& bounds) const;
    bool FullyFogged(const Bounds& bounds) const;

    // Held by reference, so all three must outlive the builder, and a builder cannot be assigned
    // to another.
    Renderer& m_renderer;
    Camera& m_camera;
    RenderList& m_out;
    Frustum m_frustum;
    Vector3 m_cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 m_cameraUp{0.0f, 1.0f, 0.0f};
    Vector3 m_cameraForward{0.0f, 0.0f, 1.0f};
    Matrix4 m_lightView{1.0f};
    float m_shadowRadius = 0.0f;
};

} // namespace engine
