/*
 * Declares a collider whose only state of its own is a radius in local units, turned into world
 * size when the overrides are handed a scale.
 */
#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float Radius() const { return m_radius; }
    // Local units; the object's largest scale axis scales it.
    void SetRadius(float radius);

    void Describe(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;
    bool IsSphere() const override { return true; }

private:
    // Kept unscaled; a change has to go through SetRadius, which also calls ShapeChanged.
    float m_radius = 0.5f;
};

} // namespace engine
