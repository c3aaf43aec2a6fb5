#pragma once

#include "engine/math/Types.h"

#include <optional>

namespace engine {

// Where a mark pointing at an off-screen point sits on the screen.
struct EdgeMark {
    Vector2 Position{0.0f};        // screen pixels, (0, 0) bottom-left
    Vector2 Direction{1.0f, 0.0f}; // unit, in screen pixels, from the screen's centre towards the point
    float Radians = 0.0f;          // Direction's angle, counter-clockwise from pointing right
};

// nullopt while `world` is in view. Otherwise the mark sits on the frame `insets` pixels inside the
// screen's edges (left, bottom, right, top), on the line from the screen's centre towards where the
// point lies: a point behind the camera is shown below, on its own side (the chase view's "behind" is
// the bottom of the screen). A frame that leaves no room round the centre shrinks to the centre.
std::optional<EdgeMark> PlaceEdgeMark(const Matrix4& viewProjection, Vector3 world, Vector2 screen,
                                      Vector4 insets);

// Slides a mark out of the screen's two bottom corners (`corner` pixels wide and high, measured from
// the screen's edges), along the edge it lies on: a corner's controls stay clear.
void KeepOutOfBottomCorners(EdgeMark& mark, Vector2 screen, Vector2 corner);

} // namespace engine
