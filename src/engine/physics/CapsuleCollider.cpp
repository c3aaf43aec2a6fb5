/*
 * Turns a capsule's radius, full height and axis into a Bullet shape, a volume and an inner
 * radius. All three go through Scaled, so they agree on the same world dimensions, and each setter
 * reports the change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/math/VectorMath.h"

#include <glm/common.hpp>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("Radius", m_radius);
    visitor.Field("Height", m_height);
    visitor.Field("Direction", m_direction);
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(Vector3 scale) const {
    Vector3 size = glm::abs(scale);
    // Used as an index into the scale, so the enum's values must stay 0, 1 and 2 for X, Y and Z.
    int axis = static_cast<int>(m_direction);
    float along = size[axis];
    float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    float radius = std::max(m_radius * across, 1e-4f);
    // Radius 0.5, height 2 along Y and scale (1, 2, 3) give a radius of 1.5 and a straight part of
    // 4 - 3 = 1. A height below the diameter gives 0, which is a sphere.
    return {radius, std::max(m_height * along - 2.0f * radius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    Dimensions d = Scaled(scale);
    switch (m_direction) {
    case CapsuleDirection::X:
        return std::make_unique<btCapsuleShapeX>(d.Radius, d.Straight);
    case CapsuleDirection::Z:
        return std::make_unique<btCapsuleShapeZ>(d.Radius, d.Straight);
    case CapsuleDirection::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(d.Radius, d.Straight);
}

float CapsuleCollider::Volume(Vector3 scale) const {
    Dimensions d = Scaled(scale);
    // Cylinder plus the two caps as one sphere, with the common factor taken out.
    return kPi * d.Radius * d.Radius * (d.Straight + 4.0f / 3.0f * d.Radius);
}

float CapsuleCollider::InnerRadius(Vector3 scale) const {
    return Scaled(scale).Radius;
}

} // namespace engine
