/*
 * Resolves a line's points to world space, whichever space they are stored in, and derives its
 * bounding box from them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

void LineRenderer::Describe(FieldVisitor& v) {
    v.Field("Positions", Positions);
    v.Field("UseWorldSpace", UseWorldSpace);
    v.Field("Loop", Loop);
    v.Field("Width", Width);
    v.Field("Color", Color);
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 point = GetPosition(index);
    return UseWorldSpace ? point : GetTransform().TransformPoint(point);
}

Bounds LineRenderer::WorldBounds() const {
    // With no points there is no first one to start from, so the box is a zero-size one at the
    // object's position.
    if (Positions.empty()) {
        return {GetTransform().Position(), Vector3{0.0f}};
    }
    Bounds bounds{WorldPosition(0), Vector3{0.0f}};
    for (int i = 1; i < PositionCount(); ++i) {
        bounds.Encapsulate(WorldPosition(i));
    }
    // Widened on each axis because the ribbon turns with the camera and may spread in any
    // direction.
    bounds.Extents += Vector3(Width);
    return bounds;
}

} // namespace engine
