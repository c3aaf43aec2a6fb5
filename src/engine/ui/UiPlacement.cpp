/*
 * Answers screen-space questions about a placed widget: the upright box around its corners, which
 * may be rotated, and whether a point lies inside.
 */
#include "engine/ui/UiPlacement.h"

#include <glm/common.hpp>

#include <cmath>

namespace engine {

UiRect UiPlacement::ScreenBounds() const {
    auto corners = ScreenCorners();
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (Vector2 corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return UiRect::FromMinMax(min, max);
}

bool UiPlacement::ContainsScreenPoint(Vector2 screen) const {
    // ScreenToLocal inverts this matrix, which a determinant near zero rules out.
    if (std::abs(glm::determinant(ToScreen)) < 1e-12f) {
        return false;
    }
    return Rect.Contains(ScreenToLocal(screen));
}

} // namespace engine
