/*
 * Builds flat-shaded triangle meshes and the shared set of built-in shapes, each fitting a unit
 * cube around the origin. The builders pass corners and a rough outward direction to AddQuad or
 * AddTriangle, which settle the winding, compute the normal and grow the bounds. Builtin runs all
 * the builders on its first call and afterwards hands out references to the same meshes.
 */
#include "engine/render/Mesh.h"

#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

constexpr int kRoundSides = 12;

// Ids start at 1, and the atomic counter keeps them distinct when meshes are created on several
// threads.
std::atomic<std::uint32_t> g_nextMeshId{1};

Vector3 Centroid(Vector3 a, Vector3 b, Vector3 c) {
    return (a + b + c) / 3.0f;
}

void BuildBox(Mesh& mesh) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 n{0.0f};
            n[axis] = side;
            Vector3 u{0.0f};
            Vector3 v{0.0f};
            // The other two axes span the face. For axis 0 and side 1, c is (0.5, 0, 0), u is (0,
            // 0.5, 0) and v is (0, 0, 0.5), giving corners at x = 0.5.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            mesh.AddQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

void BuildWedge(Mesh& mesh) {
    const float h = 0.5f;
    const Vector3 fl{-h, -h, h}, fr{h, -h, h};   // front edge on the ground
    const Vector3 bl{-h, -h, -h}, br{h, -h, -h}; // back, bottom
    const Vector3 tl{-h, h, -h}, tr{h, h, -h};   // back, top
    // The centroid of the triangular cross-section, which lies inside the wedge: y and z are each
    // (-h - h + h) / 3. A vector from it to the slope therefore points outward.
    const Vector3 centre{0.0f, -h / 3.0f, -h / 3.0f};
    mesh.AddQuad(fl, fr, br, bl, {0.0f, -1.0f, 0.0f});
    mesh.AddQuad(bl, br, tr, tl, {0.0f, 0.0f, -1.0f});
    mesh.AddQuad(fl, fr, tr, tl, Centroid(fl, fr, tr) - centre);
    mesh.AddTriangle(fl, bl, tl, {-1.0f, 0.0f, 0.0f});
    mesh.AddTriangle(fr, br, tr, {1.0f, 0.0f, 0.0f});
}

// Steps of 30 degrees around the y axis. Callers pass i + 1 up to 12, which comes back round to
// the angle of 0 and closes the ring.
Vector3 Rim(int i, float y, float radius) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kRoundSides;
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

void BuildCylinder(Mesh& mesh) {
    const Vector3 top{0.0f, 0.5f, 0.0f};
    const Vector3 bottom{0.0f, -0.5f, 0.0f};
    for (int i = 0; i < kRoundSides; ++i) {
        const Vector3 a = Rim(i, -0.5f, 0.5f), b = Rim(i + 1, -0.5f, 0.5f);
        const Vector3 c = Rim(i + 1, 0.5f, 0.5f), d = Rim(i, 0.5f, 0.5f);
        // Adding opposite corners gives a direction midway between the two rim points; zeroing y
        // keeps it horizontal.
        mesh.AddQuad(a, b, c, d, (a + c) * Vector3{1.0f, 0.0f, 1.0f});
        mesh.AddTriangle(top, d, c, {0.0f, 1.0f, 0.0f});
        mesh.AddTriangle(bottom, a, b, {0.0f, -1.0f, 0.0f});
    }
}

void BuildCone(Mesh& mesh) {
    const Vector3 apex{0.0f, 0.5f, 0.0f};
    const Vector3 bottom{0.0f, -0.5f, 0.0f};
    for (int i = 0; i < kRoundSides; ++i) {
        const Vector3 a = Rim(i, -0.5f, 0.5f), b = Rim(i + 1, -0.5f, 0.5f);
        // The origin is inside the cone, so a face's own centroid serves as its outward direction.
        mesh.AddTriangle(a, b, apex, Centroid(a, b, apex));
        mesh.AddTriangle(bottom, a, b, {0.0f, -1.0f, 0.0f});
    }
}

// An icosahedron split once: 80 faces, round enough for rocks and tree crowns while staying faceted.
void BuildSphere(Mesh& mesh) {
    // The golden ratio, about 1.618; with it the twelve points below are the corners of a regular
    // icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const std::array<std::array<int, 3>, 20> faces = {
        {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
         {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
         {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
    auto onSphere = [](Vector3 p) { return glm::normalize(p) * 0.5f; };
    for (const auto& face : faces) {
        const Vector3 a = onSphere(points[face[0]]), b = onSphere(points[face[1]]),
                      c = onSphere(points[face[2]]);
        // Edge midpoints need no halving because onSphere normalizes the sum. Neighbouring faces
        // get the same point for a shared edge, so no gaps open.
        const Vector3 ab = onSphere(a + b), bc = onSphere(b + c), ca = onSphere(c + a);
        for (const auto& tri :
             {std::array{a, ab, ca}, std::array{ab, b, bc}, std::array{ca, bc, c}, std::array{ab, bc, ca}}) {
            mesh.AddTriangle(tri[0], tri[1], tri[2], Centroid(tri[0], tri[1], tri[2]));
        }
    }
}

void BuildPlane(Mesh& mesh) {
    const float h = 0.5f;
    mesh.AddQuad({-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}, {0.0f, 1.0f, 0.0f});
}

} // namespace

Mesh::Mesh() : m_id(g_nextMeshId++) {}

// Only the sign of the dot product with outward matters, so it need not be unit length. With a at
// the origin, b = (1, 0, 0) and c = (0, 0, 1), the cross product is (0, -1, 0); for an upward
// outward, b and c are swapped and the normal becomes (0, 1, 0). Triangles end up
// counter-clockwise seen from outside. Vertices are not shared, which keeps each face flat.
void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
    Vector3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    normal = Normalized(normal);
    for (Vector3 p : {a, b, c}) {
        m_vertices.push_back({p, normal});
        if (m_hasBounds) {
            m_bounds.Encapsulate(p);
        } else {
            // Starting from the first vertex keeps the box from taking in a point that is not part
            // of the mesh.
            m_bounds = {p, Vector3{0.0f}};
            m_hasBounds = true;
        }
    }
}

// Corners must run around the edge in order, since the split is along a to c; crossing them would
// make the halves overlap.
void Mesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    AddTriangle(a, b, c, outward);
    AddTriangle(a, c, d, outward);
}

const Mesh& Mesh::Builtin(MeshShape shape) {
    // Built once, in MeshShape order; devices and renderers keep pointers to them.
    struct Builtins {
        // A new shape needs a larger array and its own slot here; at() below throws for a value
        // past the end.
        std::array<Mesh, 6> All;
        Builtins() {
            BuildBox(All[0]);
            BuildSphere(All[1]);
            BuildCylinder(All[2]);
            BuildCone(All[3]);
            BuildPlane(All[4]);
            BuildWedge(All[5]);
        }
    };
    static const Builtins builtins;
    return builtins.All.at(static_cast<size_t>(shape));
}

} // namespace engine
