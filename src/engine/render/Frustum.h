#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <array>

namespace engine {

// The six planes of a view volume, normals pointing inwards.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);

    // Conservative: a box near a corner may count as inside, one inside never counts as outside.
    bool Intersects(const Bounds& bounds) const;
    bool IntersectsSphere(Vector3 centre, float radius) const;

private:
    std::array<Vector4, 6> m_planes;
};

// The world-space box around a local box carried by an affine matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

} // namespace engine
