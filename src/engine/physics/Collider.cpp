/*
 * Keeps a collider's settings and tells the physics world when it is enabled, disabled, destroyed
 * or reshaped. OnEnable stores the world pointer that the later calls rely on.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::SetCenter(Vector3 center) {
    m_center = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger != isTrigger) {
        m_isTrigger = isTrigger;
        ShapeChanged();
    }
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    // Null is replaced by a fresh default material, because Material() dereferences the pointer
    // unchecked.
    m_material = material ? std::move(material) : std::make_shared<PhysicMaterial>();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (m_body) {
        return m_attached;
    }
    // Outside the simulation no body is recorded, so the hierarchy is searched; a disabled or
    // inactive Rigidbody counts as none.
    Rigidbody* found = GetGameObject().GetComponentInParent<Rigidbody>();
    return found && found->IsActiveAndEnabled() ? found : nullptr;
}

void Collider::Describe(FieldVisitor& visitor) {
    visitor.Field("Center", m_center);
    visitor.Field("IsTrigger", m_isTrigger);
    visitor.Field("Material", *m_material);
}

void Collider::OnEnable() {
    m_physics = &GetWorld().Service<PhysicsWorld>();
    m_physics->AddCollider(*this);
}

void Collider::OnDisable() {
    m_physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    // Still null if the collider was never enabled.
    if (m_physics) {
        m_physics->ForgetCollider(*this);
    }
}

void Collider::ShapeChanged() {
    // Without a body there is no built shape to update.
    if (m_physics && m_body) {
        m_physics->ColliderChanged(*this);
    }
}

} // namespace engine
