#pragma once

#include "engine/math/Types.h"

class btCollisionShape;
class btTransform;

namespace engine {

// Where a ray first enters a shape, measured along the unit direction.
struct ShapeEntry {
    float Distance = 0.0f;
    Vector3 Normal{0.0f}; // unit, world axes, facing the ray
};

// Exact first entry of a ray into a box, sphere or capsule shape placed at `pose`, within `reach`.
// Solved in closed form and in double precision in the shape's own frame, so it holds for large
// shapes far from the origin. A ray that starts inside the shape does not enter it. False for any
// other kind of shape.
bool RayEntersShape(const btCollisionShape& shape, const btTransform& pose, Vector3 origin,
                    Vector3 unitDirection, float reach, ShapeEntry& entry);

} // namespace engine
