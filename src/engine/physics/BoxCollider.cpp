/*
 * Builds a Bullet box from a local size and the scale passed in. Shape, volume and inner radius
 * all start from HalfExtents, so they describe the same box.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/physics/BulletConvert.h"

#include <glm/common.hpp>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    m_size = size;
    ShapeChanged();
}

void BoxCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("Size", m_size);
}

Vector3 BoxCollider::HalfExtents(Vector3 scale) const {
    // abs keeps the box positive under a mirroring scale, and the floor stops a flat axis from
    // collapsing: size (2, 0, 1) at scale 1 gives (1, 0.0001, 0.5).
    return glm::max(glm::abs(m_size * scale) * 0.5f, Vector3(1e-4f));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    Vector3 half = HalfExtents(scale);
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    shape->setMargin(std::min(shape->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 half = HalfExtents(scale);
    return 8.0f * half.x * half.y * half.z;
}

float BoxCollider::InnerRadius(Vector3 scale) const {
    Vector3 half = HalfExtents(scale);
    // The thinnest axis limits the largest sphere that fits inside.
    return std::min({half.x, half.y, half.z});
}

} // namespace engine
