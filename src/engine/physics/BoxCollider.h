/*
 * A box-shaped collider that stores its size unscaled and receives the scale as an argument
 * whenever its shape, volume or inner radius is computed.
 */
#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 Size() const { return m_size; }
    // Full edge lengths in local units.
    void SetSize(Vector3 size);

    void Describe(FieldVisitor& visitor) override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    float Volume(Vector3 scale) const override;
    float InnerRadius(Vector3 scale) const override;

private:
    Vector3 HalfExtents(Vector3 scale) const;

    // Kept exactly as set; sign and minimum thickness are dealt with in HalfExtents.
    Vector3 m_size{1.0f};
};

} // namespace engine
