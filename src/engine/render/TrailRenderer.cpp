/*
 * Keeps a trail's points in the order they were laid, oldest first. Each Sample drops expired
 * points from the front, lays one at the object's pose if it has moved far enough, and rebuilds
 * the bounds. Clear, which disabling also calls, makes the next emitting Sample begin a new strip.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/assets/FieldVisitor.h"

#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrailRenderer::Describe(FieldVisitor& v) {
    v.Field("Emitting", Emitting);
    v.Field("Time", Time);
    v.Field("Width", Width);
    v.Field("Color", Color);
    v.Field("FadeOut", FadeOut);
    v.Field("MinVertexDistance", MinVertexDistance);
    v.Field("Alignment", Alignment);
}

void TrailRenderer::OnDisable() {
    RenderComponent::OnDisable();
    Clear();
}

void TrailRenderer::Clear() {
    m_points.clear();
    m_wasEmitting = false;
}

float TrailRenderer::Freshness(const TrailPoint& point, double now) const {
    // A lifetime of zero or less returns early, as the division needs a positive one. With Time 2,
    // a point 0.5 seconds old gives 0.75.
    return Time <= 0.0f ? 0.0f : Clamp01(1.0f - static_cast<float>(now - point.Time) / Time);
}

TrailPoint TrailRenderer::Head(double now) const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Up(), now, false};
}

// A point a frame at 60 frames a second for as long as points stay, so a long skid at that rate never grows
// the list mid-chase (points expire from the front, and the list keeps its room).
void TrailRenderer::ReserveForLifetime() {
    constexpr float kFramesPerSecond = 60.0f;
    m_points.reserve(static_cast<size_t>(std::ceil(std::max(Time, 0.0f) * kFramesPerSecond)) + 2);
}

void TrailRenderer::Sample(double now) {
    auto expired = std::find_if(m_points.begin(), m_points.end(),
                                [&](const TrailPoint& point) { return now - point.Time < Time; });
    // Stops at the first point still young enough, which works because times rise along the list.
    m_points.erase(m_points.begin(), expired);
    if (!m_points.empty()) {
        // The point it was joined to may be gone, so the oldest survivor begins a strip.
        m_points.front().StartsStrip = true;
    }
    if (Emitting) {
        if (m_points.capacity() == 0) {
            ReserveForLifetime();
        }
        TrailPoint here = Head(now);
        // Resumed emission lays a point even without movement, so the pause stays a gap.
        if (!m_wasEmitting || m_points.empty()) {
            here.StartsStrip = true;
            m_points.push_back(here);
        } else if (Distance(m_points.back().Position, here.Position) >= MinVertexDistance) {
            m_points.push_back(here);
        }
    }
    m_wasEmitting = Emitting;
    // Starting from the object's position also covers the live head, which is not in the list.
    m_bounds = {GetTransform().Position(), Vector3{0.0f}};
    for (const TrailPoint& point : m_points) {
        m_bounds.Encapsulate(point.Position);
    }
    m_bounds.Extents += Vector3(Width);
}

} // namespace engine
