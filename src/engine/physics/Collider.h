#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicMaterial.h"

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SimBody;

// A shape that takes part in physics. With a Rigidbody on its object or an ancestor it moves with
// that body; without one it is static. The component's enabled flag takes it in and out of the
// simulation; a trigger reports overlaps instead of colliding.
class Collider : public Component {
public:
    Vector3 Center() const { return m_center; }
    // Local units of the collider's object, from its origin.
    void SetCenter(Vector3 center);
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The material this collider uses; changes reach the next step's contacts.
    PhysicMaterial& Material() { return *m_material; }
    const PhysicMaterial& Material() const { return *m_material; }
    // Colliders given the same material share it.
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    const std::shared_ptr<PhysicMaterial>& SharedMaterial() const { return m_material; }

    // The body this collider moves with, or null when it is static.
    Rigidbody* AttachedRigidbody() const;

    void Describe(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Bullet shape at the given world scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    virtual float Volume(Vector3 scale) const = 0;
    // Radius of the largest sphere about the centre that fits inside; sizes the continuous sweep.
    virtual float InnerRadius(Vector3 scale) const = 0;
    virtual bool IsSphere() const { return false; }
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class BulletScene;
    friend class PhysicsWorld;
    friend class SimBody;

    Vector3 m_center{0.0f};
    bool m_isTrigger = false;
    std::shared_ptr<PhysicMaterial> m_material = std::make_shared<PhysicMaterial>();

    // Simulation bookkeeping, owned by the physics world.
    PhysicsWorld* m_physics = nullptr;
    SimBody* m_body = nullptr;             // the Bullet object this collider is part of
    Rigidbody* m_attached = nullptr;       // the body it moves with when it is part of the simulation
    Transform* m_assignedParent = nullptr; // the parent it had when it was assigned to a body
    size_t m_registryIndex = 0;
    int m_layer = 0; // the layer the simulation filters by; follows the object's each step
    Vector3 m_builtScale{1.0f};
    Vector3 m_localPosition{0.0f}; // pose in its body's object frame when it was built
    Quaternion m_localRotation = kIdentityRotation;
};

} // namespace engine
