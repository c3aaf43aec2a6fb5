#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderComponent.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws one built-in mesh with its object's transform, flat-shaded in the material's colour.
class MeshRenderer : public RenderComponent<MeshRenderer> {
    ENGINE_COMPONENT(MeshRenderer)

public:
    MeshShape Mesh = MeshShape::Box;
    engine::Material Material;
    bool CastShadows = true;

    void Describe(FieldVisitor& v) override;

    const engine::Mesh& GetMesh() const { return Mesh::Builtin(Mesh); }
    // The mesh's box in world space, cached until the transform moves.
    const Bounds& WorldBounds();

private:
    Bounds m_worldBounds;
    std::uint64_t m_boundsVersion = 0;
    MeshShape m_boundsShape = MeshShape::Box;
};

} // namespace engine
