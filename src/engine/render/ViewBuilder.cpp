/*
 * Turns one camera's look at the world into a draw list. SetUpView must run first, because the
 * later steps read its camera position, axes, fog and shadow reach; SetUpLight then settles the
 * shadow box before CollectMeshes tests casters against it. Things outside the camera's frustum
 * are left out, except shadow casters, which are tested against the light's box instead.
 * Billboards and ribbons become world-space triangles here, while meshes and outlines go out as a
 * mesh pointer with a matrix, so those meshes must live until the list is drawn.
 */
#include "engine/render/ViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/HighlightManager.h"
#include "engine/render/Highlighter.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Slightly below 1, so a tiny rounding error in alpha doesn't make a solid mesh transparent.
constexpr float kOpaqueAlpha = 0.999f;
constexpr float kCasterReach = 150.0f; // units towards the light that still cast into the shadow box
constexpr float kFlatLift = 0.02f;     // keeps road-hugging ribbons above the road

const RenderSettings::Values& SceneSettings(const std::vector<RenderSettings*>& all) {
    // Static because the function returns a reference, which has to outlive the call.
    static const RenderSettings::Values defaults;
    return all.empty() ? defaults : all.front()->Settings;
}

Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Faded(Color c, float k) {
    return {c.r, c.g, c.b, c.a * k};
}

// How far the nearest point of the box is from a point outside it (0 inside).
float DistanceTo(const Bounds& bounds, Vector3 point) {
    // Takes how far the point lies beyond the half size on each axis, with negatives cut to 0. For
    // a box of extents 1 at the origin and the point (4, 5, 0) that is (3, 4, 0), so the distance
    // is 5.
    return glm::length(glm::max(glm::abs(point - bounds.Center) - bounds.Extents, Vector3{0.0f}));
}

float LargestScale(const Transform& transform) {
    // Mirrored objects have negative scales, so sizes are compared without their sign.
    const Vector3 scale = glm::abs(transform.LossyScale());
    return std::max({scale.x, scale.y, scale.z});
}

} // namespace

ViewBuilder::ViewBuilder(Renderer& renderer, Camera& camera, RenderList& out)
    : m_renderer(renderer), m_camera(camera), m_out(out), m_frustum(camera.ViewProjectionMatrix()) {}

void ViewBuilder::Build() {
    SetUpView();
    SetUpLight();
    CollectMeshes();
    CollectSprites();
    CollectParticles();
    CollectRibbons();
    CollectOutlines();
}

void ViewBuilder::SetUpView() {
    const Transform& transform = m_camera.GetTransform();
    m_cameraRight = transform.Right();
    m_cameraUp = transform.Up();
    m_cameraForward = transform.Forward();
    ViewParams& view = m_out.View;
    const RenderSettings::Values& settings = SceneSettings(m_renderer.m_settings);
    view.Width = m_camera.PixelWidth();
    view.Height = m_camera.PixelHeight();
    view.View = m_camera.ViewMatrix();
    view.Projection = m_camera.ProjectionMatrix();
    view.ViewProjection = view.Projection * view.View;
    view.CameraPosition = transform.Position();
    view.Clear = m_camera.ClearMode;
    view.Background = m_camera.BackgroundColor;
    view.SkyTop = settings.SkyTopColor;
    view.SkyHorizon = settings.SkyHorizonColor;
    view.SkyGround = settings.SkyGroundColor;
    view.AmbientSky = settings.AmbientSkyColor;
    view.AmbientGround = settings.AmbientGroundColor;
    const QualityFeatures features = FeaturesOf(m_renderer.Quality().Level);
    view.Fog = settings.Fog;
    view.SkyFog = features.SkyFog;
    view.ShadowMapSize = features.ShadowMapSize;
    view.SoftShadows = features.SoftShadows;
    view.FogStart = settings.FogStart;
    // Keeps the end past the start: a fog from 60 to 60 becomes 60 to 60.01.
    view.FogEnd = std::max(settings.FogEnd, settings.FogStart + 0.01f);
    // Nothing past the far plane is seen, and a shorter reach makes a smaller shadow box with
    // finer texels.
    view.ShadowDistance = std::min(settings.ShadowDistance, m_camera.FarClip);
}

void ViewBuilder::SetUpLight() {
    ViewParams& view = m_out.View;
    // The state for a scene without lights, set first because the return below leaves it in place.
    view.LightColor = {0.0f, 0.0f, 0.0f, 1.0f};
    view.Shadows = false;
    if (m_renderer.m_lights.empty()) {
        return;
    }
    const DirectionalLight& light = *m_renderer.m_lights.front();
    view.LightDirection = light.GetTransform().Forward();
    view.LightColor = Scaled(light.Color, light.Intensity);
    // A shadow distance of 0 would make the radius and the texel size 0, and the snapping below
    // divides by the texel size.
    view.Shadows = light.Shadows && view.ShadowDistance > 0.0f;
    view.ShadowStrength = Clamp01(light.ShadowStrength);
    if (!view.Shadows) {
        return;
    }
    // A sphere around the part of the view that gets shadows, seen from the light.
    const float distance = view.ShadowDistance;
    const float halfHeight = distance * std::tan(m_camera.FieldOfView * 0.5f * kDegToRad);
    const float halfWidth = halfHeight * m_camera.Aspect();
    // The centre lies halfway along the shadowed view, so the farthest points are its far corners.
    // With distance 70, a 60 degree field of view and aspect 1.5, the half height is 40.4, the
    // half width 60.6 and the radius about 80.8. A sphere keeps this size however the camera
    // turns, and so the texel size too.
    m_shadowRadius = std::sqrt(distance * distance * 0.25f + halfHeight * halfHeight + halfWidth * halfWidth);
    const Vector3 centre = view.CameraPosition + m_cameraForward * (distance * 0.5f);
    // The up vector must not run along the light's direction, so a nearly vertical light uses the
    // z axis.
    const Vector3 up =
        std::abs(view.LightDirection.y) > 0.99f ? Vector3{0.0f, 0.0f, 1.0f} : Vector3{0.0f, 1.0f, 0.0f};
    m_lightView = glm::lookAtLH(centre - view.LightDirection, centre, up);
    // Move in whole texels so that shadow edges stay put while the camera moves.
    const float texel = 2.0f * m_shadowRadius / static_cast<float>(view.ShadowMapSize);
    // The world's origin serves as a fixed reference: it is rounded to a whole texel and the view
    // shifted by the difference. With a texel of 0.08 and origin.x at 1.03, the nearest multiple
    // is 1.04, so the shift is 0.01.
    const Vector4 origin = m_lightView * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector3 snap{std::round(origin.x / texel) * texel - origin.x,
                       std::round(origin.y / texel) * texel - origin.y, 0.0f};
    // Multiplied from the left, so the shift happens in the light's axes. InShadowBox reads the
    // same matrix and so tests against the snapped box.
    m_lightView = glm::translate(Matrix4(1.0f), snap) * m_lightView;
    // The near plane is negative so that casters behind the light view's origin, towards the
    // light, still throw shadows into the view.
    const Matrix4 projection = glm::orthoLH(-m_shadowRadius, m_shadowRadius, -m_shadowRadius, m_shadowRadius,
                                            -kCasterReach, m_shadowRadius);
    view.LightViewProjection = projection * m_lightView;
}

// Treats the bounds as a sphere around their centre, reaching to a corner, so the light's rotation
// doesn't matter. It may let in a mesh just outside the box. The matrix and radius are set only
// when SetUpLight turns shadows on, so check View.Shadows first.
bool ViewBuilder::InShadowBox(const Bounds& bounds) const {
    const Vector4 at = m_lightView * Vector4(bounds.Center, 1.0f);
    const float reach = glm::length(bounds.Extents);
    const float side = m_shadowRadius + reach;
    return std::abs(at.x) <= side && std::abs(at.y) <= side && at.z - reach <= m_shadowRadius &&
           at.z + reach >= -kCasterReach;
}

// Past the fog's end a mesh takes the fog's colour, which is the sky's behind it: drawing it would change
// nothing but the time taken.
bool ViewBuilder::FullyFogged(const Bounds& bounds) const {
    // Measured to the nearest point of the bounds, so a large mesh stays while any part of its box
    // is within the fog's end.
    return m_out.View.Fog && DistanceTo(bounds, m_out.View.CameraPosition) > m_out.View.FogEnd;
}

void ViewBuilder::CollectMeshes() {
    RenderStats& stats = m_renderer.m_stats;
    const Vector3 eye = m_out.View.CameraPosition;
    for (MeshRenderer* renderer : m_renderer.m_meshes) {
        const Bounds& bounds = renderer->WorldBounds();
        const bool opaque = renderer->Material.Color.a >= kOpaqueAlpha;
        MeshDraw draw{&renderer->GetMesh(), renderer->GetTransform().LocalToWorld(), renderer->Material.Color,
                      renderer->Material.GetFloat("Emission"),
                      glm::dot(bounds.Center - eye, m_cameraForward)};
        // Comes before the frustum test because a mesh out of view can still cast a shadow into
        // it. Transparent meshes cast none.
        if (m_out.View.Shadows && opaque && renderer->CastShadows && InShadowBox(bounds)) {
            m_out.ShadowCasters.push_back(draw);
        }
        if (!m_frustum.Intersects(bounds) || FullyFogged(bounds)) {
            stats.MeshesCulled += 1;
            continue;
        }
        stats.MeshesDrawn += 1;
        (opaque ? m_out.Opaque : m_out.Transparent).push_back(draw);
    }
    // The list is cleared before each view, so its size is this view's casters alone.
    stats.ShadowCasters += static_cast<int>(m_out.ShadowCasters.size());
    // Near to far, so that the depth test can reject hidden pixels early. Transparent meshes go
    // far to near below, since blending needs what lies behind to be drawn already.
    std::sort(m_out.Opaque.begin(), m_out.Opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.ViewDepth < b.ViewDepth; });
    std::sort(m_out.Transparent.begin(), m_out.Transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.ViewDepth > b.ViewDepth; });
}

void ViewBuilder::AddQuad(std::vector<BillboardVertex>& out, Vector3 centre, float size, Color tint,
                          float shape) const {
    const Vector3 right = m_cameraRight * (size * 0.5f);
    const Vector3 up = m_cameraUp * (size * 0.5f);
    // Two triangles, with the corner in -1 to 1 kept in each vertex. A size of 2 reaches 1 unit to
    // either side. Renderer's billboard count relies on there being six vertices.
    for (Vector2 corner :
         {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
        out.push_back({centre + right * corner.x + up * corner.y, corner, tint, shape});
    }
}

void ViewBuilder::CollectSprites() {
    for (SpriteRenderer* sprite : m_renderer.m_sprites) {
        const Transform& transform = sprite->GetTransform();
        const float size = sprite->Size * LargestScale(transform);
        const Vector3 centre = transform.Position();
        // A corner lies about 0.71 of the size from the centre, so the full size as radius covers
        // the whole quad.
        if (!m_frustum.IntersectsSphere(centre, size)) {
            continue;
        }
        AddQuad(sprite->Additive ? m_out.AdditiveBillboards : m_out.Billboards, centre, size, sprite->Color,
                static_cast<float>(sprite->Shape));
    }
}

void ViewBuilder::AddParticles(const ParticleSystem& system, std::vector<BillboardVertex>& out) {
    const bool local = system.Space == SimulationSpace::Local;
    const Transform& transform = system.GetTransform();
    const float shape = static_cast<float>(SpriteShape::Glow);
    for (const Particle& particle : system.Particles()) {
        // Only the position goes through the transform; the size is used as the system gives it.
        const Vector3 at = local ? transform.TransformPoint(particle.Position) : particle.Position;
        AddQuad(out, at, system.SizeOf(particle), system.ColorOf(particle), shape);
    }
}

void ViewBuilder::CollectParticles() {
    // The scratch list belongs to the renderer, so its room is reused from view to view.
    auto& blended = m_renderer.m_blendedSystems;
    blended.clear();
    const Vector3 eye = m_out.View.CameraPosition;
    for (ParticleSystem* system : m_renderer.m_particles) {
        if (system->ParticleCount() == 0 || !m_frustum.Intersects(system->WorldBounds())) {
            continue;
        }
        // Added light sums to the same in any order, so these systems need no sorting.
        if (system->Additive) {
            AddParticles(*system, m_out.AdditiveBillboards);
        } else {
            blended.emplace_back(glm::dot(system->WorldBounds().Center - eye, m_cameraForward), system);
        }
    }
    // Whole systems are sorted by the centre of their bounds, while the particles inside each keep
    // their own order. They all follow the blended sprites, which were collected earlier.
    std::sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, system] : blended) {
        AddParticles(*system, m_out.Billboards);
    }
}

void ViewBuilder::AddRibbonSegment(Vector3 a, Vector3 b, Vector3 sideA, Vector3 sideB, Color tintA,
                                   Color tintB) {
    const RibbonVertex a0{a - sideA, tintA}, a1{a + sideA, tintA};
    const RibbonVertex b0{b - sideB, tintB}, b1{b + sideB, tintB};
    // Two triangles that share the diagonal from a0 to b1.
    for (const RibbonVertex& vertex : {a0, b0, b1, a0, b1, a1}) {
        m_out.Ribbons.push_back(vertex);
    }
}

void ViewBuilder::AddTrail(const TrailRenderer& trail) {
    const double now = m_renderer.m_world.GetClock().Time;
    std::span<const TrailPoint> points = trail.Points();
    const bool flat = trail.Alignment == TrailAlignment::Flat;
    const float half = trail.Width * 0.5f;
    // The index one past the laid points stands for the live head, made from the object's present
    // pose. It joins the ribbon to the object while that is still short of the next point.
    auto pointAt = [&](size_t i) { return i < points.size() ? points[i] : trail.Head(now); };
    const size_t count = points.size() + (trail.HasLiveHead() ? 1 : 0);
    auto side = [&](const TrailPoint& point, Vector3 along) {
        // The flat side is at right angles to the stored up axis and the direction of travel. The
        // other is at right angles to the direction and the line from the eye, which turns the
        // ribbon's face to the camera.
        const Vector3 across = flat ? glm::cross(point.Up, along)
                                    : glm::cross(along, point.Position - m_out.View.CameraPosition);
        return Normalized(across) * half;
    };
    auto tint = [&](const TrailPoint& point) {
        return trail.FadeOut ? Faded(trail.Color, trail.Freshness(point, now)) : trail.Color;
    };
    for (size_t i = 1; i < count; ++i) {
        TrailPoint a = pointAt(i - 1);
        TrailPoint b = pointAt(i);
        if (b.StartsStrip) {
            continue;
        }
        const Vector3 along = b.Position - a.Position;
        // Points this close give no usable direction for the cross products, as when the object
        // rests on its last laid point.
        if (Magnitude(along) < kDirectionEpsilon) {
            continue;
        }
        if (flat) {
            // Lifts the local copies, so the stored points don't climb from frame to frame.
            a.Position += a.Up * kFlatLift;
            b.Position += b.Up * kFlatLift;
        }
        AddRibbonSegment(a.Position, b.Position, side(a, along), side(b, along), tint(a), tint(b));
    }
}

void ViewBuilder::AddLine(const LineRenderer& line) {
    const int count = line.PositionCount();
    // A loop needs three points, as closing two would draw the same segment twice. Four points
    // give four segments when looped and three when open.
    const int segments = line.Loop && count > 2 ? count : count - 1;
    const float half = line.Width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = line.WorldPosition(i);
        // The remainder brings a loop's last segment back to point 0; an open line never reaches
        // it.
        const Vector3 b = line.WorldPosition((i + 1) % count);
        const Vector3 along = b - a;
        if (Magnitude(along) < kDirectionEpsilon) {
            continue;
        }
        const Vector3 sideA = Normalized(glm::cross(along, a - m_out.View.CameraPosition)) * half;
        const Vector3 sideB = Normalized(glm::cross(along, b - m_out.View.CameraPosition)) * half;
        AddRibbonSegment(a, b, sideA, sideB, line.Color, line.Color);
    }
}

void ViewBuilder::CollectRibbons() {
    for (TrailRenderer* trail : m_renderer.m_trails) {
        // Renderer samples the trails before it draws any view, so these bounds already include
        // this frame's points.
        if (m_frustum.Intersects(trail->WorldBounds())) {
            AddTrail(*trail);
        }
    }
    for (LineRenderer* line : m_renderer.m_lines) {
        if (line->PositionCount() >= 2 && m_frustum.Intersects(line->WorldBounds())) {
            AddLine(*line);
        }
    }
}

void ViewBuilder::CollectOutlines() {
    auto* manager = m_renderer.m_world.FindService<HighlightManager>();
    if (!manager || !manager->Enabled()) {
        return;
    }
    m_out.OutlinesDepthTested = manager->DepthMask();
    for (const Highlighter* highlighter : manager->Highlighters()) {
        for (const Ref<MeshRenderer>& ref : highlighter->Renderers()) {
            MeshRenderer* renderer = ref.Get();
            // The reference can come back empty, and a renderer that is switched off gets no
            // outline. Fog is not tested here, so a mesh dropped by FullyFogged can still be
            // outlined, and one listed by two highlighters is outlined twice.
            if (!renderer || !renderer->IsActiveAndEnabled() ||
                !m_frustum.Intersects(renderer->WorldBounds())) {
                continue;
            }
            m_out.Outlines.push_back({&renderer->GetMesh(), renderer->GetTransform().LocalToWorld(),
                                      highlighter->Color, highlighter->Width});
        }
    }
}

} // namespace engine
