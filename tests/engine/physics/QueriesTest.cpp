#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

using namespace engine;

namespace {

void ExpectVector(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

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
    shape.SetHeight(3.0f);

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

TEST_F(PhysicsTest, RaycastsSkipLayersOutsideTheMaskAndTriggersUnlessAsked) {
    GameObject& near = StaticBox("Near", {0.0f, 0.0f, 2.0f}, {1, 1, 1});
    GameObject& hidden = StaticBox("Hidden", {0.0f, 0.0f, 4.0f}, {1, 1, 1});
    GameObject& zone = StaticBox("Zone", {0.0f, 0.0f, 6.0f}, {1, 1, 1});
    StaticBox("Far", {0.0f, 0.0f, 8.0f}, {1, 1, 1});
    near.SetLayer(Layers::NameToLayer("Obstacle"));
    hidden.SetLayer(Layers::NameToLayer("Ignore Raycast"));
    zone.GetComponent<Collider>()->SetIsTrigger(true);

    auto first = [](LayerMask mask, QueryTriggers triggers) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask, hit, triggers)
                   ? hit.Collider->GetGameObject().Name()
                   : std::string("nothing");
    };
    const LayerMask noObstacles = Physics::kDefaultRaycastLayers & ~Layers::Mask({"Obstacle"});
    EXPECT_EQ(first(Physics::kDefaultRaycastLayers, QueryTriggers::Ignore), "Near");
    EXPECT_EQ(first(noObstacles, QueryTriggers::Ignore), "Far");
    EXPECT_EQ(first(noObstacles, QueryTriggers::Collide), "Zone");
    EXPECT_EQ(first(Physics::kAllLayers & ~Layers::Mask({"Obstacle"}), QueryTriggers::Ignore), "Hidden");
    EXPECT_EQ(first(Layers::Mask({"UI"}), QueryTriggers::Collide), "nothing");
}

TEST_F(PhysicsTest, HitsOnABodysColliderNameTheBody) {
    GameObject& car = Create("Car");
    car.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    GameObject& shell = Create("Shell", &car);
    shell.AddComponent<BoxCollider>().SetSize({2, 1, 2});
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
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    box.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    box.GetComponent<Collider>()->SetEnabled(true);
    box.GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.Distance, 7.0f, 1e-3f);
}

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
    EXPECT_NEAR(hit.Distance, 2.0f, 1e-3f);
    ExpectVector(hit.Point, {2.5f, 1, 0});
    ExpectVector(hit.Normal, {-1, 0, 0});

    // A sphere that starts in the post does not hit it; it finds the floor below.
    ASSERT_TRUE(Physics::SphereCast({3, 1, 0}, 0.25f, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "Ground");
    EXPECT_NEAR(hit.Distance, 0.75f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 4.4f, Physics::kAllLayers, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, ~Layers::Mask({"Default"}), hit));
}

TEST_F(PhysicsTest, CastsOntoATiltedColliderReportItsTiltedNormal) {
    GameObject& slope = StaticBox("Slope", {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, 20.0f});
    slope.GetTransform().SetEulerAngles({12.0f, 0.0f, 0.0f});
    const Vector3 up = slope.GetTransform().Up();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    ExpectVector(hit.Normal, up);
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    ExpectVector(hit.Normal, up);
    EXPECT_NEAR(glm::dot(hit.Point - slope.GetTransform().Position(), up), 0.5f, 1e-3f); // on the top face
}

TEST_F(PhysicsTest, OverlapSphereFindsTheCollidersItTouches) {
    GameObject& a = StaticBox("A", {0.0f, 0.0f, 0.0f}, {1, 1, 1});
    GameObject& b = Ball("B", {1.4f, 0.0f, 0.0f}, 0.5f);
    BodyOf(b).SetIsKinematic(true);
    StaticBox("Far", {5.0f, 0.0f, 0.0f}, {1, 1, 1});
    GameObject& zone = StaticBox("Zone", {0.0f, 1.2f, 0.0f}, {1, 1, 1});
    zone.GetComponent<Collider>()->SetIsTrigger(true);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        for (Collider* collider : found) {
            result.push_back(collider->GetGameObject().Name());
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f, Physics::kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(
        names(Physics::OverlapSphere({0.0f, 0.8f, 0.0f}, 0.4f, Physics::kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"A", "Zone"}));
    a.SetLayer(Layers::NameToLayer("Obstacle"));
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.0f, 0.0f}, 0.5f, ~Layers::Mask({"Obstacle"}))),
              (std::vector<std::string>{"B"}));
}
