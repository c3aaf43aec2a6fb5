#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"

namespace engine {

// The local axis a capsule's length runs along.
ENGINE_ENUM(CapsuleDirection, X, Y, Z)

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    // Full length including both caps, in local units; never less than the diameter.
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction);

    void Describe(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

private:
    struct Dimensions {
        float Radius;
        float Straight; // length of the cylinder between the caps
    };
    Dimensions Scaled(Vector3 scale) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

} // namespace engine
