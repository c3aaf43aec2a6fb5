/*
 * Lists a mesh renderer's fields for visitors and works out its world-space box on demand, keeping
 * the result between calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/FieldVisitor.h"

#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/Renderer.h"

namespace engine {

void MeshRenderer::Describe(FieldVisitor& v) {
    v.Field("Mesh", Mesh);
    v.Field("Color", Material.Color);
    v.Field("Properties", Material.Properties);
    v.Field("CastShadows", CastShadows);
}

const Bounds& MeshRenderer::WorldBounds() {
    const Transform& transform = GetTransform();
    // Mesh is a public field and can change while the transform stands still, so the shape is
    // checked beside the version.
    if (m_boundsVersion != transform.Version() || m_boundsShape != Mesh) {
        m_worldBounds = TransformBounds(GetMesh().LocalBounds(), transform.LocalToWorld());
        m_boundsVersion = transform.Version();
        m_boundsShape = Mesh;
    }
    return m_worldBounds;
}

} // namespace engine
