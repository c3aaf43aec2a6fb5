/*
 * Checks that world positions, paths, versions and activation stay right as objects are moved and
 * given new parents. Each test builds a small tree of game objects, changes one transform, and
 * reads the effect on a descendant. Expected positions follow from the local position being
 * scaled, rotated and then offset by the parent. Reparenting is tested both ways: keeping the
 * world pose, which is the default, and keeping the local one.
 */
#include "support/HeadlessWorld.h"

#include "engine/math/Rotation.h"

namespace {

using engine::Vector3;

// Compares each component with an absolute tolerance, since rotating by sines and cosines leaves
// small rounding errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class Transforms : public HeadlessWorld {};

TEST_F(Transforms, ChildWorldValuesFollowTheParentAndUpdateWhenItMoves) {
    engine::GameObject& car = Create("Car");
    engine::GameObject& wheel = Create("Wheel", &car);
    car.GetTransform().SetLocalRotation(engine::Euler({0.0f, 90.0f, 0.0f})); // a right turn
    car.GetTransform().SetLocalScale(Vector3(2.0f));
    wheel.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    // The local offset (0, 0, 1) is doubled to (0, 0, 2) by the car's scale, and the 90 degree yaw
    // then turns +z into +x. Forward stays one unit long despite the scale.
    ExpectNear(wheel.GetTransform().Position(), {2.0f, 0.0f, 0.0f});
    ExpectNear(car.GetTransform().Forward(), {1.0f, 0.0f, 0.0f});

    car.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    ExpectNear(wheel.GetTransform().Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(wheel.GetTransform().InverseTransformPoint({12.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
}

// A subtree already waiting to be recomputed is not walked again; its world values and versions must
// still follow every later move of an ancestor, the second move before any read included.
TEST_F(Transforms, GrandchildrenFollowRepeatedMovesAndReparentingInValuesAndVersion) {
    engine::GameObject& car = Create("Car");
    engine::GameObject& body = Create("Body", &car);
    engine::GameObject& wheel = Create("Wheel", &body);
    engine::GameObject& trailer = Create("Trailer");
    wheel.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Versions are compared for being equal or different, not for size, so the tests do not depend
    // on how the number advances.
    const std::uint64_t start = wheel.GetTransform().Version();

    car.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    const std::uint64_t afterFirst = wheel.GetTransform().Version();
    EXPECT_NE(afterFirst, start);
    car.GetTransform().SetPosition({20.0f, 0.0f, 0.0f}); // the wheel is still waiting from the first move
    EXPECT_NE(wheel.GetTransform().Version(), afterFirst);
    ExpectNear(wheel.GetTransform().Position(), {21.0f, 0.0f, 0.0f});

    const std::uint64_t read = wheel.GetTransform().Version();
    EXPECT_EQ(wheel.GetTransform().Version(), read); // nothing moved
    trailer.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(wheel.GetTransform().Version(), read); // another tree moved

    // Passing false keeps the local values. The body has no offset of its own, so the wheel lands
    // at the trailer's (0, 0, 5) plus its own (1, 0, 0).
    body.GetTransform().SetParent(&trailer.GetTransform(), false);
    EXPECT_NE(wheel.GetTransform().Version(), read);
    ExpectNear(wheel.GetTransform().Position(), {1.0f, 0.0f, 5.0f});
    trailer.GetTransform().SetLocalRotation(engine::Euler({0.0f, 90.0f, 0.0f}));
    car.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // The trailer's yaw turns the wheel's offset (1, 0, 0) into (0, 0, -1), giving z = 5 - 1 = 4.
    // Moving the car no longer matters because the body has left its tree.
    ExpectNear(wheel.GetTransform().Position(), {0.0f, 0.0f, 4.0f});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    engine::GameObject& a = Create("A");
    engine::GameObject& b = Create("B");
    engine::GameObject& item = Create("Item");
    a.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    b.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    item.GetTransform().SetPosition({1.0f, 1.0f, 1.0f});

    item.GetTransform().SetParent(&a.GetTransform());
    ExpectNear(item.GetTransform().Position(), {1.0f, 1.0f, 1.0f});
    // Keeping the world position means the local one is rewritten relative to the new parent: x
    // becomes 1 - 5 = -4.
    ExpectNear(item.GetTransform().LocalPosition(), {-4.0f, 1.0f, 1.0f});

    item.GetTransform().SetParent(&b.GetTransform(), false);
    // Here the local (-4, 1, 1) is kept, so the new parent's height is added to it: y becomes 1 +
    // 3 = 4.
    ExpectNear(item.GetTransform().Position(), {-4.0f, 4.0f, 1.0f});
}

TEST_F(Transforms, FindWalksNamedChildrenAndRefusesCycles) {
    engine::GameObject& car = Create("Car");
    engine::GameObject& body = Create("Body", &car);
    engine::GameObject& mesh = Create("Mesh", &body);
    // Find looks below the transform it is called on, so the path leaves out "Car", whereas Path
    // starts from the root and includes it.
    EXPECT_EQ(car.GetTransform().Find("Body/Mesh"), &mesh.GetTransform());
    EXPECT_EQ(car.GetTransform().Find(""), &car.GetTransform());
    EXPECT_EQ(car.GetTransform().Find("Body/Wheel"), nullptr);
    EXPECT_EQ(mesh.Path(), "Car/Body/Mesh");

    car.GetTransform().SetParent(&mesh.GetTransform()); // would make a loop: ignored
    EXPECT_EQ(car.GetTransform().Parent(), nullptr);
}

TEST_F(Transforms, AChildJoinsItsParentsActivation) {
    engine::GameObject& parent = Create("Parent");
    parent.SetActive(false);
    engine::GameObject& child = Create("Child", &parent);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own active flag was never cleared; it was inactive through its parent alone, so
    // becoming a root makes it active.
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

} // namespace
