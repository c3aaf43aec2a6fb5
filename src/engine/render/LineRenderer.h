#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/RenderComponent.h"

#include <algorithm>
#include <span>
#include <vector>

namespace engine {

// A camera-facing ribbon through a list of points (aim lines, cables, beams).
class LineRenderer : public RenderComponent<LineRenderer> {
    ENGINE_COMPONENT(LineRenderer)

public:
    std::vector<Vector3> Positions;
    bool UseWorldSpace = true; // otherwise the points are in the object's local space
    bool Loop = false;         // joins the last point back to the first
    float Width = 0.1f;        // units
    engine::Color Color;

    void Describe(FieldVisitor& v) override;

    int PositionCount() const { return static_cast<int>(Positions.size()); }
    void SetPositionCount(int count) { Positions.resize(static_cast<size_t>(std::max(0, count))); }
    void SetPosition(int index, Vector3 position) { Positions.at(static_cast<size_t>(index)) = position; }
    Vector3 GetPosition(int index) const { return Positions.at(static_cast<size_t>(index)); }
    void SetPositions(std::span<const Vector3> positions) {
        Positions.assign(positions.begin(), positions.end());
    }

    Vector3 WorldPosition(int index) const;
    Bounds WorldBounds() const;
};

} // namespace engine
