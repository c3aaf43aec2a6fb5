/*
 * Solves the first contact of a ray with a box, sphere or capsule directly from the shape's
 * equations. RayEntersShape turns the world ray into a LocalRay and picks the solver for the shape
 * type; the solvers offer their hits to an Entry, which keeps the nearest. A distance still
 * infinite at the end means a miss. A hit is narrowed to float and its normal turned back to world
 * axes, while a miss leaves the caller's entry untouched.
 */
#include "engine/physics/RayShapeTest.h"

#include <btBulletCollisionCommon.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using Vector3d = glm::dvec3;

// A ray in a shape's own frame, in double precision: a shape far from the origin is solved near its
// own centre, where the ray's few units of reach still have every digit they need.
struct LocalRay {
    Vector3d Origin;
    Vector3d Direction; // unit
    double Reach;
};

struct Entry {
    double Distance = std::numeric_limits<double>::infinity();
    Vector3d Normal{0.0};

    // The strict comparison keeps the earlier of two equal hits, so at the seam of a capsule its
    // side, offered before the end spheres, sets the normal.
    void Keep(double distance, Vector3d normal) {
        if (distance < Distance) {
            Distance = distance;
            Normal = normal;
        }
    }
};

// Dotting with the basis columns multiplies by the transpose, which is the inverse for a pure
// rotation, so the pose must carry no scale. Lengths then stay the same, and local distances hold
// in the world.
LocalRay ToLocal(const btTransform& pose, Vector3 origin, Vector3 direction, float reach) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& at = pose.getOrigin();
    // The coordinates are widened before they are subtracted, so the difference is not rounded to
    // float.
    const Vector3d offset{double(origin.x) - at.x(), double(origin.y) - at.y(), double(origin.z) - at.z()};
    LocalRay ray{Vector3d{0.0}, Vector3d{0.0}, reach};
    for (int column = 0; column < 3; ++column) {
        const Vector3d axis{basis[0][column], basis[1][column], basis[2][column]};
        ray.Origin[column] = glm::dot(axis, offset);
        ray.Direction[column] = glm::dot(axis, Vector3d{direction});
    }
    return ray;
}

Vector3 ToWorld(const btTransform& pose, Vector3d localNormal) {
    const btMatrix3x3& basis = pose.getBasis();
    Vector3d world{0.0};
    for (int row = 0; row < 3; ++row) {
        world[row] = glm::dot(Vector3d{basis[row][0], basis[row][1], basis[row][2]}, localNormal);
    }
    // Normalizing again removes the small length error that a rounded basis brings in.
    return Vector3(glm::normalize(world));
}

// Slabs: the ray enters the box where it has entered all three pairs of faces.
void EnterBox(const LocalRay& ray, Vector3d half, Entry& entry) {
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int enteredAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const double o = ray.Origin[axis];
        const double d = ray.Direction[axis];
        // A ray parallel to two faces cannot cross them: it misses if it starts outside their
        // slab, otherwise they set no limit. This also avoids dividing by zero.
        if (d == 0.0) {
            if (o < -half[axis] || o > half[axis]) {
                return;
            }
            continue;
        }
        // The sign of d picks the face met first. With half 1, o = -3 and d = 1, near is 2 and far
        // is 4; with o = 3 and d = -1 they are the same.
        const double near = (-std::copysign(half[axis], d) - o) / d;
        const double far = (std::copysign(half[axis], d) - o) / d;
        if (near > enter) {
            enter = near;
            enteredAxis = axis;
        }
        leave = std::min(leave, far);
    }
    // Entering one slab after leaving another is a miss. A negative entry means that the ray
    // starts inside or has the box behind it.
    if (enteredAxis < 0 || enter > leave || enter < 0.0 || enter > ray.Reach) {
        return;
    }
    Vector3d normal{0.0};
    normal[enteredAxis] = ray.Direction[enteredAxis] > 0.0 ? -1.0 : 1.0;
    entry.Keep(enter, normal);
}

// The caller has made sure the ray starts outside the sphere.
void EnterSphere(const LocalRay& ray, Vector3d center, double radius, Entry& entry) {
    const Vector3d toOrigin = ray.Origin - center;
    const double along = glm::dot(toOrigin, ray.Direction);
    // For a unit direction the quadratic's leading factor is 1. From 3 units away, aimed at the
    // centre of a sphere of radius 1, along is -3, the discriminant is 9 - 8 = 1 and the distance
    // is 2.
    const double discriminant = along * along - (glm::dot(toOrigin, toOrigin) - radius * radius);
    if (along > 0.0 || discriminant < 0.0) {
        return;
    }
    // Rounding can put a start on the surface slightly below zero. The clamp would also turn a
    // start inside into a hit at zero, hence the caller's check.
    const double distance = std::max(0.0, -along - std::sqrt(discriminant));
    if (distance <= ray.Reach) {
        entry.Keep(distance, (toOrigin + ray.Direction * distance) / radius);
    }
}

bool Inside(const LocalRay& ray, Vector3d center, double radius) {
    const Vector3d offset = ray.Origin - center;
    // A start exactly on the surface counts as outside, so it can still give a hit at distance
    // zero.
    return glm::dot(offset, offset) < radius * radius;
}

// A capsule is a cylinder and its two end spheres; from outside, the ray enters it where it first
// enters any of the three.
void EnterCapsule(const LocalRay& ray, int upAxis, double radius, double halfHeight, Entry& entry) {
    Vector3d up{0.0};
    up[upAxis] = 1.0;
    // The nearest point of the spine segment decides: a capsule is everything within the radius of
    // that segment, so one test covers the side and both ends.
    const double spine = std::clamp(glm::dot(ray.Origin, up), -halfHeight, halfHeight);
    if (Inside(ray, up * spine, radius)) {
        return;
    }
    // Without their parts along the axis, the ray and cylinder become a line and a circle. The
    // shortened direction is no longer unit, so a stays in the formula; it is zero for a ray
    // parallel to the axis, which can meet just the end spheres.
    const Vector3d across = ray.Origin - up * glm::dot(ray.Origin, up);
    const Vector3d sideways = ray.Direction - up * glm::dot(ray.Direction, up);
    const double a = glm::dot(sideways, sideways);
    const double b = glm::dot(across, sideways);
    const double discriminant = b * b - a * (glm::dot(across, across) - radius * radius);
    if (a > 0.0 && discriminant >= 0.0) {
        const double distance = (-b - std::sqrt(discriminant)) / a;
        const double height = glm::dot(ray.Origin + ray.Direction * distance, up);
        // The equation describes an endless cylinder, so hits beyond the ends of the spine are
        // dropped here.
        if (distance >= 0.0 && distance <= ray.Reach && std::abs(height) <= halfHeight) {
            entry.Keep(distance, (across + sideways * distance) / radius);
        }
    }
    // A sphere entry that lies within the cylinder comes after the ray's entry through the side,
    // so keeping the nearest hit discards it.
    EnterSphere(ray, up * halfHeight, radius, entry);
    EnterSphere(ray, -up * halfHeight, radius, entry);
}

} // namespace

bool RayEntersShape(const btCollisionShape& shape, const btTransform& pose, Vector3 origin,
                    Vector3 unitDirection, float reach, ShapeEntry& entry) {
    const LocalRay ray = ToLocal(pose, origin, unitDirection, reach);
    Entry found;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Bullet stores a box's half extents reduced by its collision margin; with the margin
        // added they reach the real faces.
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        EnterBox(ray, Vector3d{half.x(), half.y(), half.z()}, found);
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const double radius = static_cast<const btSphereShape&>(shape).getRadius();
        if (!Inside(ray, Vector3d{0.0}, radius)) {
            EnterSphere(ray, Vector3d{0.0}, radius, found);
        }
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        EnterCapsule(ray, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), found);
        break;
    }
    default:
        return false;
    }
    if (!std::isfinite(found.Distance)) {
        return false;
    }
    entry.Distance = static_cast<float>(found.Distance);
    entry.Normal = ToWorld(pose, found.Normal);
    return true;
}

} // namespace engine
