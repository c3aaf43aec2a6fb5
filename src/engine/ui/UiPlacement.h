#pragma once

#include "engine/ui/UiRect.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <array>

namespace engine {

// Where a widget ended up in the last layout pass: its rectangle in its own units (relative to its
// pivot, +y up) and the affine map from those units to screen pixels.
struct UiPlacement {
    UiRect Rect;
    glm::mat3 ToScreen{1.0f};
    float CanvasScale = 1.0f; // screen pixels per canvas unit, before any local scale

    Vector2 LocalToScreen(Vector2 local) const {
        glm::vec3 p = ToScreen * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    Vector2 ScreenToLocal(Vector2 screen) const {
        glm::vec3 p = glm::inverse(ToScreen) * glm::vec3(screen, 1.0f);
        return {p.x, p.y};
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> ScreenCorners() const {
        Vector2 min = Rect.Min;
        Vector2 max = Rect.Max();
        return {LocalToScreen(min), LocalToScreen({min.x, max.y}), LocalToScreen(max),
                LocalToScreen({max.x, min.y})};
    }
    UiRect ScreenBounds() const;
    Vector2 ScreenCenter() const { return LocalToScreen(Rect.Center()); }
    // A scale of zero folds the rectangle flat and nothing is inside it.
    bool ContainsScreenPoint(Vector2 screen) const;
};

} // namespace engine
