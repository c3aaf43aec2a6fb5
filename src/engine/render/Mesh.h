#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

// The built-in shapes, each one unit across and centred on the origin. Plane lies in y = 0 facing up;
// Wedge is a ramp rising from the front-bottom edge (z = +0.5) to the full height at the back (z = -0.5).
ENGINE_ENUM(MeshShape, Box, Sphere, Cylinder, Cone, Plane, Wedge)

struct MeshVertex {
    Vector3 Position;
    Vector3 Normal;
};

// A triangle list with one normal per face, which gives the low-poly, flat-shaded look.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::uint32_t Id() const { return m_id; } // tells devices which uploaded copy to use
    const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
    const Bounds& LocalBounds() const { return m_bounds; }
    int TriangleCount() const { return static_cast<int>(m_vertices.size() / 3); }

    // Winds the triangle so its normal points along outward (a direction away from the inside).
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward);
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);

    static const Mesh& Builtin(MeshShape shape);

private:
    std::uint32_t m_id;
    std::vector<MeshVertex> m_vertices;
    Bounds m_bounds;
    bool m_hasBounds = false;
};

} // namespace engine
