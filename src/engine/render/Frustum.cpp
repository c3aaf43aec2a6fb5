/*
 * Extracts clipping planes from a matrix and tests boxes and spheres against them, rejecting a
 * shape once it lies wholly behind one plane.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // GLM stores columns; transposing makes t[i] a row. Inside means -w <= x <= w, so row 3 plus
    // or minus another row gives a plane.
    const Matrix4 t = glm::transpose(m);
    m_planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& plane : m_planes) {
        // Unit normals make plane results true distances, comparable with a radius.
        plane /= glm::length(Vector3(plane));
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    for (const Vector4& plane : m_planes) {
        const Vector3 normal(plane);
        // Extents (1, 2, 3) against normal (0, 1, 0) reach 2.
        const float reach = glm::dot(bounds.Extents, glm::abs(normal));
        if (glm::dot(normal, bounds.Center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::IntersectsSphere(Vector3 centre, float radius) const {
    for (const Vector4& plane : m_planes) {
        if (glm::dot(Vector3(plane), centre) + plane.w + radius < 0.0f) {
            return false;
        }
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    const Vector3 centre = Vector3(m * Vector4(local.Center, 1.0f));
    Vector3 extents{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Absolute values stop rotated axes from cancelling out.
            extents[row] += std::abs(m[column][row]) * local.Extents[column];
        }
    }
    return {centre, extents};
}

} // namespace engine
