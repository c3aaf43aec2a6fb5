#pragma once

#include "engine/math/Types.h"

namespace engine {

// An axis-aligned rectangle in some 2D space of the UI (a widget's own units, or screen pixels with
// (0, 0) at the bottom-left).
struct UiRect {
    Vector2 Min{0.0f};
    Vector2 Size{0.0f};

    static UiRect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return Min + Size * 0.5f; }
    float Width() const { return Size.x; }
    float Height() const { return Size.y; }
    // Edges count as inside.
    bool Contains(Vector2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x <= Min.x + Size.x && point.y <= Min.y + Size.y;
    }
    // Empty (zero size) when they do not overlap.
    UiRect Intersect(const UiRect& other) const;

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

} // namespace engine
