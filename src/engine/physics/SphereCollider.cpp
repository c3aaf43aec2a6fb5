/*
 * Gives a sphere its collision shape, volume and inner radius, all derived from one scaled radius
 * so that they agree for the same scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/VectorMath.h"

#include <glm/common.hpp>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A sphere can't stretch, so the largest absolute axis wins: radius 0.5 at scale (1, -3, 2) gives
// 1.5. The 1e-4 floor keeps a zero radius or scale from yielding an empty sphere.
float ScaledRadius(float radius, Vector3 scale) {
    Vector3 size = glm::abs(scale);
    return std::max(radius * std::max({size.x, size.y, size.z}), 1e-4f);
}

} // namespace

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void SphereCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("Radius", m_radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(m_radius, scale));
}

float SphereCollider::Volume(Vector3 scale) const {
    float r = ScaledRadius(m_radius, scale);
    return 4.0f / 3.0f * kPi * r * r * r;
}

float SphereCollider::InnerRadius(Vector3 scale) const {
    return ScaledRadius(m_radius, scale);
}

} // namespace engine
