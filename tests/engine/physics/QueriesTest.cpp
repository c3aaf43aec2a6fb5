/*
 * Checks raycasts, sphere casts and sphere overlaps by placing shapes at chosen coordinates and
 * comparing the answers with values worked out by hand. The tests never step the world: a query
 * has to see colliders as they were just created, tilted, switched off or put on another layer,
 * and SyncTransforms is called where a box that was already queried is moved. A cast fills a
 * RaycastHit, which is read only once the cast has reported a hit. The last test takes its
 * expected points and normals from formulas instead and spreads a grid of rays over shapes of very
 * different size and distance.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

// Compares axis by axis, so a failure shows which one is off. A failed check does not stop the
// test; in table tests the caller's SCOPED_TRACE tells which row it belongs to.
void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One ray and the full answer expected for it. Distance is in world units, not in multiples of
// Direction.
struct RayCase {
    const char* Name;
    Vector3 Origin;
    Vector3 Direction; // not unit on purpose
    Vector3 Point;
    Vector3 Normal;
    float Distance;
    const GameObject* Hit;
};

} // namespace

TEST_F(PhysicsTest, RaycastsReportPointNormalDistanceAndCollider) {
    GameObject& box = StaticBox("Box", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    GameObject& sphere = Create("Sphere");
    sphere.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    sphere.AddComponent<SphereCollider>().SetRadius(1.0f);
    GameObject& capsule = Create("Capsule");
    capsule.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    capsule.GetTransform().SetRotation(Euler(0.0f, 0.0f, 90.0f)); // lying along x
    auto& shape = capsule.AddComponent<CapsuleCollider>();
    shape.SetRadius(0.5f);
    // The height includes both round caps, so the end lies 1.5 from the centre, at x = 21.5, and a
    // ray from x = 25 meets it after 3.5.
    shape.SetHeight(3.0f);

    // The first row shows why direction length matters: from y = 5 down to the top at y = 1 is 4
    // units, while counting in lengths of (0, -2, 0) would give 2.
    const RayCase cases[] = {
        {"down onto the box top", {0, 5, 0}, {0, -2, 0}, {0, 1, 0}, {0, 1, 0}, 4.0f, &box},
        {"sideways into the box", {-5, 0.5f, 0}, {3, 0, 0}, {-1, 0.5f, 0}, {-1, 0, 0}, 4.0f, &box},
        {"into the sphere", {10, 0, -5}, {0, 0, 1}, {10, 0, -1}, {0, 0, -1}, 4.0f, &sphere},
        {"into the end of the lying capsule",
         {25, 0, 0},
         {-1, 0, 0},
         {21.5f, 0, 0},
         {1, 0, 0},
         3.5f,
         &capsule},
    };
    for (const RayCase& row : cases) {
        SCOPED_TRACE(row.Name);
        RaycastHit hit;
        // A miss has to end the test here, since the checks below dereference hit.Collider.
        ASSERT_TRUE(Physics::Raycast(row.Origin, row.Direction, 100.0f, Physics::kDefaultRaycastLayers, hit));
        ExpectVector(hit.Point, row.Point);
        ExpectVector(hit.Normal, row.Normal);
        EXPECT_NEAR(hit.Distance, row.Distance, 1e-3f);
        EXPECT_EQ(hit.Rigidbody, nullptr);
        EXPECT_EQ(&hit.Collider->GetGameObject(), row.Hit);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 3.9f, Physics::kAllLayers, hit));   // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 100.0f, Physics::kAllLayers, hit)); // from inside
}

// Four unit boxes stand in a row along +z, so the name of the first one hit tells which boxes the
// mask and the trigger setting let through.
TEST_F(PhysicsTest, RaycastsSkipLayersOutsideTheMaskAndTriggersUnlessAsked) {
    GameObject& near = StaticBox("Near", {0.0f, 0.0f, 2.0f}, {1, 1, 1});
    GameObject& hidden = StaticBox("Hidden", {0.0f, 0.0f, 4.0f}, {1, 1, 1});
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 6.0f}, {1, 1, 1});
    StaticBox("Far", {0.0f, 0.0f, 8.0f}, {1, 1, 1});
    near.SetLayer(Layers::NameToLayer("Obstacle"));
    hidden.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    zone.GetComponent<Collider>()->SetIsTrigger(true);

    // Turns a miss into a name as well, so one string comparison covers both outcomes.
    auto first = [](LayerMask mask, QueryTriggers triggers) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask, hit, triggers)
                   ? hit.Collider->GetGameObject().Name()
                   : std::string("nothing");
    };
    // Taking out Obstacle removes Near. Hidden drops out too because the default mask lacks Ignore
    // Raycast; the kAllLayers check below finds it again at z = 4.
    const LayerMask noObstacles = Physics::kDefaultRaycastLayers & ~Layers::Mask({"Obstacle"});
    EXPECT_EQ(first(Physics::kDefaultRaycastLayers, QueryTriggers::Ignore), "Near");
    EXPECT_EQ(first(noObstacles, QueryTriggers::Ignore), "Far");
    // Zone at z = 6 stands in front of Far at z = 8, so only the trigger setting decides between
    // these two results.
    EXPECT_EQ(first(noObstacles, QueryTriggers::Collide), "Zone");
    EXPECT_EQ(first(Physics::kAllLayers & ~Layers::Mask({"Obstacle"}), QueryTriggers::Ignore), "Hidden");
    EXPECT_EQ(first(Layers::Mask({"UI"}), QueryTriggers::Collide), "nothing");
}

// The collider sits on a child and the Rigidbody on its parent, so the hit must name both
// separately. The child has no offset of its own: its top is at 3 + 0.5 = 3.5, which a ray from y
// = 10 reaches after 6.5.
TEST_F(PhysicsTest, HitsOnABodysColliderNameTheBody) {
    GameObject& car = Create("Car");
    car.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    GameObject& shell = Create("Shell", &car);
    shell.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    // The body comes after the collider, so it has to take on one that already exists in its
    // children.
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.Collider, shell.GetComponent<Collider>());
    EXPECT_EQ(hit.Rigidbody, &body);
    EXPECT_NEAR(hit.Distance, 6.5f, 1e-3f);
}

TEST_F(PhysicsTest, QueriesSeeCollidersAddedThisFrameAndMissDisabledOnes) {
    GameObject& box = StaticBox("Box", {0.0f, 0.0f, 0.0f}, {2, 2, 2});
    RaycastHit hit;
    // No step has run since the box was made, so the query itself must already take it in.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    box.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    box.GetComponent<Collider>()->SetEnabled(true);
    box.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    // Passes the new position on to the physics side before the next query. The top is now at -3 +
    // 1 = -2, which is 7 below the ray's start; the old place would still give 4.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.Distance, 7.0f, 1e-3f);
}

// Distance is how far the sphere's centre travels, while Point lies on the surface it touches. In
// these head-on hits the two are one radius apart along the cast.
TEST_F(PhysicsTest, SphereCastsReportWhereTheSphereFirstTouches) {
    Ground();
    GameObject& post = StaticBox("Post", {3.0f, 1.0f, 0.0f}, {1, 2, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f); // the centre stops half a unit above the floor
    ExpectVector(hit.Point, {0, 0, 0});
    ExpectVector(hit.Normal, {0, 1, 0});
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Ground");

    // Sideways, the sphere touches the post's face half a unit before the ray would.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(&hit.Collider->GetGameObject(), &post);
    // The near face is at 3 - 0.5 = 2.5, and the radius takes off another 0.5.
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-3f);
    ExpectVector(hit.Point, {2.5f, 1, 0});
    ExpectVector(hit.Normal, {-1, 0, 0});

    // A sphere that starts in the post does not hit it; it finds the floor below.
    ASSERT_TRUE(Physics::SphereCast({3, 1, 0}, 0.25f, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Ground");
    EXPECT_NEAR(hit.Distance, 0.75f, 1e-3f);
    // The limit applies to the centre's travel, so 4.4 falls just short of the 4.5 found above.
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 4.4f, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, ~Layers::Mask({"Default"}), hit));
}

TEST_F(PhysicsTest, CastsOntoATiltedColliderReportItsTiltedNormal) {
    GameObject& slope = StaticBox("Slope", {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    // The tilt comes after the box is made and no SyncTransforms follows, so the first cast must
    // go by the transform as it stands then.
    slope.GetTransform().SetEulerAngles({12.0f, 0.0f, 0.0f});
    const Vector3 up = slope.GetTransform().Up();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    ExpectVector(hit.Normal, up);
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    ExpectVector(hit.Normal, up);
    // The sphere touches the slope to one side of the spot below its centre, so the contact is
    // checked by its height along the slope's up axis, half the thickness of 1, rather than by
    // coordinates.
    EXPECT_NEAR(glm::dot(hit.Point - slope.GetTransform().Position(), up), 0.5f, 1e-3f); // on the top face
}

TEST_F(PhysicsTest, OverlapSphereFindsTheCollidersItTouches) {
    GameObject& a = StaticBox("A", {0.0f, 0.0f, 0.0f}, {1, 1, 1});
    GameObject& b = Ball("B", {1.4f, 0.0f, 0.0f}, 0.5f);
    BodyOf(b).SetIsKinematic(true);
    StaticBox("Far", {5.0f, 0.0f, 0.0f}, {1, 1, 1});
    GameObject& zone = StaticBox("Zone", {0.0f, 1.2f, 0.0f}, {1, 1, 1});
    zone.GetComponent<Collider>()->SetIsTrigger(true);

    // Sorts the names so that the checks do not depend on the order in which colliders are found.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (Collider* collider : found) {
            result.push_back(collider->GetGameObject().Name());
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    // The sphere spans x = 0.1 to 1.1. A ends at 0.5 and B begins at 1.4 - 0.5 = 0.9, so it
    // touches both, while Far begins at 4.5.
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f)), (std::vector<std::string>{"A", "B"}));
    // Asking for triggers does not widen the reach: Zone's nearest point, (0.5, 0.7, 0), is about
    // 0.71 away and the radius is 0.5.
    EXPECT_EQ(
        names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f, Physics::kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"A", "B"}));
    // Spanning y = 0.4 to 1.2, this sphere reaches A, whose top is at 0.5, and Zone, which begins
    // at 0.7.
    EXPECT_EQ(
        names(Physics::OverlapSphere({0.0f, 0.8f, 0.0f}, 0.4f, Physics::kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"A", "Zone"}));
    a.SetLayer(Layers::NameToLayer("Obstacle"));
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f, ~Layers::Mask({"Obstacle"}))),
              (std::vector<std::string>{"B"}));
}

namespace {

enum class Shape { Box, Sphere, Capsule };

struct SurfaceCase {
    const char* Name;
    Shape Kind;
    Vector3 Center;
    Vector3 Size; // box: edge lengths; sphere: x is the radius; capsule: x radius, y height (along local y)
    Vector3 Euler;
};

// A point on the part of the surface a ray from above or outside reaches, and the outward normal there,
// in the shape's own frame, for a sample (u, v) in [0, 1].
void SurfaceSample(const SurfaceCase& c, float u, float v, Vector3& point, Vector3& normal) {
    switch (c.Kind) {
    case Shape::Box:
        normal = {0.0f, 1.0f, 0.0f};
        // The factor 0.99 keeps samples off the edges, where two faces meet and the normal is not
        // unique. For the 2000-unit box u = 0.9875 gives x = 0.4875 * 0.99 * 2000 = 965, inside
        // the half width of 1000.
        point = Vector3((u - 0.5f) * 0.99f * c.Size.x, 0.5f * c.Size.y, (v - 0.5f) * 0.99f * c.Size.z);
        break;
    case Shape::Sphere: {
        const float polar = glm::radians(80.0f * u);
        const float around = glm::radians(360.0f * v);
        // The normal has length 1, so scaling it by the radius gives the surface point. With the
        // polar angle held to 80 degrees the samples stay on the upper half.
        normal = {std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
        point = normal * c.Size.x;
        break;
    }
    case Shape::Capsule: {
        const float around = glm::radians(180.0f * v);
        // Only the straight side is sampled, not the caps, because the normal has no y part there.
        // Its length is the height less two radii: 400 - 2 * 3 = 394 for the long capsule.
        const float straight = c.Size.y - 2.0f * c.Size.x;
        normal = {std::cos(around), 0.0f, std::sin(around)};
        point = normal * c.Size.x + Vector3(0.0f, (u - 0.5f) * 0.99f * straight, 0.0f);
        break;
    }
    }
}

} // namespace

// Rays cast at the surface from half a unit outside, along the inward normal, over a grid of points on
// shapes large and small, near the origin and 20,000 units from it, all hit at half a unit.
TEST_F(PhysicsTest, RaysFindTheSurfaceOfLargeAndDistantShapesEverywhere) {
    const SurfaceCase cases[] = {
        {"2000-unit box at the origin", Shape::Box, {0, -0.5f, 0}, {2000, 1, 2000}, {0, 0, 0}},
        {"4000-unit box at the origin", Shape::Box, {0, -0.5f, 0}, {4000, 1, 4000}, {0, 0, 0}},
        {"40000-unit box at the origin", Shape::Box, {0, -0.5f, 0}, {40000, 1, 40000}, {0, 0, 0}},
        {"500-unit box at x = 5000", Shape::Box, {5000, -0.5f, 0}, {500, 1, 500}, {0, 0, 0}},
        {"500-unit box at (10000, 10000)", Shape::Box, {10000, -0.5f, 10000}, {500, 1, 500}, {0, 0, 0}},
        {"500-unit box at (20000, -20000)", Shape::Box, {20000, -0.5f, -20000}, {500, 1, 500}, {0, 0, 0}},
        {"tilted box at (14000, 14000)", Shape::Box, {14000, 50, 14000}, {300, 20, 400}, {10, 30, 5}},
        {"small box", Shape::Box, {3, 1, -2}, {1, 2, 1}, {0, 45, 0}},
        {"large sphere at z = 20000", Shape::Sphere, {0, -250, 20000}, {250, 0, 0}, {0, 0, 0}},
        {"small sphere", Shape::Sphere, {0, 2, 0}, {0.5f, 0, 0}, {0, 0, 0}},
        {"long capsule at x = -20000", Shape::Capsule, {-20000, 3, 0}, {3, 400, 0}, {0, 30, 90}},
        {"upright capsule", Shape::Capsule, {1, 1, 1}, {0.5f, 2, 0}, {0, 0, 0}},
    };
    constexpr int kGrid = 40;
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& shape = Create(c.Name);
        shape.GetTransform().SetPosition(c.Center);
        shape.GetTransform().SetEulerAngles(c.Euler);
        switch (c.Kind) {
        case Shape::Box:
            shape.AddComponent<BoxCollider>().SetSize(c.Size);
            break;
        case Shape::Sphere:
            shape.AddComponent<SphereCollider>().SetRadius(c.Size.x);
            break;
        case Shape::Capsule: {
            auto& capsule = shape.AddComponent<CapsuleCollider>();
            capsule.SetRadius(c.Size.x);
            capsule.SetHeight(c.Size.y);
            break;
        }
        }
        // No scale is set, so this one rotation takes both points and normals to world space and
        // leaves the normals at length 1.
        const Quaternion rotation = shape.GetTransform().Rotation();
        // Misses are counted and reported once per shape, as a check per ray could print 1600
        // failures.
        int misses = 0;
        std::string firstMiss;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                Vector3 point{0.0f};
                Vector3 normal{0.0f};
                // Takes the middle of each grid cell, so u and v run from 0.0125 to 0.9875.
                SurfaceSample(c, (static_cast<float>(i) + 0.5f) / kGrid,
                              (static_cast<float>(j) + 0.5f) / kGrid, point, normal);
                const Vector3 surface = c.Center + rotation * point;
                const Vector3 outward = rotation * normal;
                RaycastHit hit;
                const bool found =
                    Physics::Raycast(surface + outward * 0.5f, -outward, 0.7f, Physics::kAllLayers, hit);
                // The distance tolerance is wider than in the other tests because neighbouring
                // floats near 20,000 are about 0.002 apart. A dot product of 0.999 lets the normal
                // lean by about 2.6 degrees.
                if (!found || std::abs(hit.Distance - 0.5f) > 0.01f ||
                    glm::dot(hit.Normal, outward) < 0.999f) {
                    if (misses++ == 0) {
                        firstMiss = found ? "at distance " + std::to_string(hit.Distance) : "no hit";
                    }
                }
            }
        }
        EXPECT_EQ(misses, 0) << "of " << kGrid * kGrid << " rays; the first: " << firstMiss;
        // Shapes of different rows overlap: the 40000-unit box reaches x = 20000 with its top at y
        // = 0, level with the 500-unit boxes. Left in place, it would answer for them and hide
        // their misses.
        TheWorld->DestroyImmediate(shape);
    }
}
