#include "engine/ui/EdgeMark.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kNearW = 1e-4f;

// The offset from the screen's centre, in pixels, of where the point would be drawn if the screen went
// on for ever; a point behind is folded below the centre so it never reads as ahead.
Vector2 Offset(const Vector4& clip, Vector2 half) {
    const float w = std::max(std::abs(clip.w), kNearW);
    Vector2 offset = Vector2(clip.x, clip.y) / w * half;
    if (clip.w <= kNearW) {
        offset.y = -std::abs(offset.y) - 2.0f * half.y;
    }
    return offset;
}

} // namespace

std::optional<EdgeMark> PlaceEdgeMark(const Matrix4& viewProjection, Vector3 world, Vector2 screen,
                                      Vector4 insets) {
    const Vector4 clip = viewProjection * Vector4(world, 1.0f);
    if (clip.w > kNearW && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w) {
        return std::nullopt;
    }
    const Vector2 half = screen * 0.5f;
    const Vector2 offset = Offset(clip, half);
    const float length = glm::length(offset);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return std::nullopt; // a position that is not a number points nowhere
    }
    const Vector2 direction = offset / length;
    // Room from the centre to the frame along each axis, on the side the mark goes.
    const Vector2 room = glm::max(Vector2(direction.x >= 0.0f ? half.x - insets.z : half.x - insets.x,
                                          direction.y >= 0.0f ? half.y - insets.w : half.y - insets.y),
                                  Vector2(0.0f));
    const float inf = std::numeric_limits<float>::infinity();
    const float alongX = std::abs(direction.x) > 1e-6f ? room.x / std::abs(direction.x) : inf;
    const float alongY = std::abs(direction.y) > 1e-6f ? room.y / std::abs(direction.y) : inf;
    EdgeMark mark;
    mark.Position = half + direction * std::min(alongX, alongY);
    mark.Direction = direction;
    mark.Radians = std::atan2(direction.y, direction.x);
    return mark;
}

// The shorter way out: up the side, or along the bottom towards the middle.
void KeepOutOfBottomCorners(EdgeMark& mark, Vector2 screen, Vector2 corner) {
    const bool left = mark.Position.x < screen.x * 0.5f;
    const float fromSide = left ? mark.Position.x : screen.x - mark.Position.x;
    if (fromSide >= corner.x || mark.Position.y >= corner.y) {
        return;
    }
    if (corner.x - fromSide < corner.y - mark.Position.y) {
        mark.Position.x = left ? corner.x : screen.x - corner.x;
    } else {
        mark.Position.y = corner.y;
    }
}

} // namespace engine
