#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/RenderComponent.h"

#include <span>
#include <vector>

namespace engine {

// View: the ribbon turns to face the camera (exhaust, missiles). Flat: it lies across its object's up
// axis as it was when each point was laid, which keeps skid marks flat on the road.
ENGINE_ENUM(TrailAlignment, View, Flat)

struct TrailPoint {
    Vector3 Position{0.0f}; // world space
    Vector3 Up{0.0f, 1.0f, 0.0f};
    double Time = 0.0;        // game time the point was laid
    bool StartsStrip = false; // not joined to the point before it (emission paused in between)
};

// A ribbon left behind by a moving object. Points are laid on game time before each frame is drawn.
class TrailRenderer : public RenderComponent<TrailRenderer> {
    ENGINE_COMPONENT(TrailRenderer)

public:
    bool Emitting = true;
    float Time = 1.0f;  // seconds a point stays
    float Width = 0.3f; // units
    engine::Color Color;
    bool FadeOut = true;            // older points grow transparent
    float MinVertexDistance = 0.2f; // units moved before a new point is laid
    TrailAlignment Alignment = TrailAlignment::View;

    void Describe(FieldVisitor& v) override;
    void OnDisable() override;

    void Clear();
    int PointCount() const { return static_cast<int>(m_points.size()); }
    // Writable so that a shift of the world's origin can carry the trail along.
    std::span<TrailPoint> Points() { return m_points; }
    std::span<const TrailPoint> Points() const { return m_points; }

    // Lays and expires points for the object's pose at game time `now`.
    void Sample(double now);
    // While emitting, the ribbon runs on from the last laid point to the object itself.
    bool HasLiveHead() const { return Emitting && m_wasEmitting && !m_points.empty(); }
    TrailPoint Head(double now) const;
    const Bounds& WorldBounds() const { return m_bounds; }
    // 1 for a point laid now, falling to 0 at the end of its life.
    float Freshness(const TrailPoint& point, double now) const;

private:
    void ReserveForLifetime();

    std::vector<TrailPoint> m_points;
    bool m_wasEmitting = false;
    Bounds m_bounds;
};

} // namespace engine
