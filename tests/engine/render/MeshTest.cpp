/*
 * Checks the built-in meshes as raw triangle lists, with no renderer involved. One parameterised
 * test takes each shape with the box it should fill and walks its vertices three at a time,
 * checking bounds, normals and winding. Separate tests then cover the wedge's slope, and that a
 * shape's mesh is one shared object with an id of its own.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct ShapeCase {
    MeshShape Shape;
    Vector3 Min, Max;
};

class BuiltinMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinMeshTest, FillsItsUnitBoxWithOutwardFacingFlatTriangles) {
    const ShapeCase& c = GetParam();
    const Mesh& mesh = Mesh::Builtin(c.Shape);
    ASSERT_GT(mesh.TriangleCount(), 0);
    ASSERT_EQ(mesh.Vertices().size() % 3, 0u);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.LocalBounds().Min()[axis], c.Min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh.LocalBounds().Max()[axis], c.Max[axis], 1e-4f) << "axis " << axis;
    }
    // Every shape is convex around the centre of its box: normals point away from it, and the winding
    // agrees with the normal (the GPU culls by winding).
    const Vector3 inside = mesh.LocalBounds().Center;
    const auto& v = mesh.Vertices();
    for (size_t i = 0; i < v.size(); i += 3) {
        // Flat shading means one normal for the whole triangle, so the three copies must be
        // exactly equal, not merely close.
        const Vector3 normal = v[i].Normal;
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        EXPECT_EQ(normal, v[i + 1].Normal);
        EXPECT_EQ(normal, v[i + 2].Normal);
        const Vector3 wound =
            glm::cross(v[i + 1].Position - v[i].Position, v[i + 2].Position - v[i].Position);
        // The cross product is as long as twice the triangle's area, so a triangle collapsed to a
        // line gives zero and fails here too.
        EXPECT_GT(glm::dot(wound, normal), 0.0f) << "triangle " << i / 3;
        // A plane has no inside: the centre of its box lies in the plane itself.
        if (c.Shape != MeshShape::Plane) {
            const Vector3 centroid = (v[i].Position + v[i + 1].Position + v[i + 2].Position) / 3.0f;
            EXPECT_GT(glm::dot(centroid - inside, normal), -1e-4f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BuiltinMeshTest,
    ::testing::Values(ShapeCase{MeshShape::Box, Vector3(-0.5f), Vector3(0.5f)},
                      ShapeCase{MeshShape::Sphere, Vector3(-0.5f), Vector3(0.5f)},
                      ShapeCase{MeshShape::Cylinder, Vector3(-0.5f), Vector3(0.5f)},
                      ShapeCase{MeshShape::Cone, Vector3(-0.5f), Vector3(0.5f)},
                      ShapeCase{MeshShape::Plane, Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 0.0f, 0.5f)},
                      ShapeCase{MeshShape::Wedge, Vector3(-0.5f), Vector3(0.5f)}),
    [](const auto& testInfo) {
        // GoogleTest needs these names to be unique and made of letters, digits or underscores.
        return std::string(EnumNames(testInfo.param.Shape).Name(static_cast<int>(testInfo.param.Shape)));
    });

TEST(BuiltinMesh, WedgeRisesTowardsTheBack) {
    const Mesh& wedge = Mesh::Builtin(MeshShape::Wedge);
    for (const MeshVertex& vertex : wedge.Vertices()) {
        if (vertex.Position.y > 0.4f) {
            EXPECT_NEAR(vertex.Position.z, -0.5f, 1e-5f); // the high edge is at the back
        }
    }
}

TEST(BuiltinMesh, EachShapeHasItsOwnIdentity) {
    EXPECT_NE(Mesh::Builtin(MeshShape::Box).Id(), Mesh::Builtin(MeshShape::Sphere).Id());
    // Addresses are compared: a second request must return the same mesh, not an equal copy.
    EXPECT_EQ(&Mesh::Builtin(MeshShape::Cone), &Mesh::Builtin(MeshShape::Cone));
}

} // namespace
