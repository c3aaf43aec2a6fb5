/*
 * Computes the overlap of two rectangles, clamping negative extents to zero when they lie apart.
 */
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

namespace engine {

UiRect UiRect::Intersect(const UiRect& other) const {
    Vector2 min = glm::max(Min, other.Min);
    Vector2 max = glm::min(Max(), other.Max());
    return {min, glm::max(max - min, Vector2(0.0f))};
}

} // namespace engine
