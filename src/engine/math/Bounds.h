#pragma once

#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

// An axis-aligned box; its faces count as inside.
struct Bounds {
    Vector3 Center{0.0f};
    Vector3 Extents{0.0f};

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }

    bool Contains(Vector3 point) const {
        return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
    }

    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min(), other.Max())) &&
               glm::all(glm::greaterThanEqual(Max(), other.Min()));
    }

    // Grows the box just enough to hold point.
    void Encapsulate(Vector3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
};

struct Ray {
    Vector3 Origin{0.0f};
    Vector3 Direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised, so GetPoint(distance) is distance units along the ray.
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(Normalized(direction)) {}

    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace engine
