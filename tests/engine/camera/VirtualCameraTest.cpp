/*
 * Checks how a single virtual camera places itself, turns and sets its field of view, with the
 * car's transform as target. Each test wires a camera, moves the target, steps frames and reads
 * what the brain shows. The damped cases first run one frame to settle the camera, then move the
 * target and measure how much of the gap is left after the damping time.
 */
#include "CameraFixture.h"

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

namespace engine {
namespace {

using camera_test::ExpectNear;

class VirtualCameraTest : public camera_test::CameraFixture {
protected:
    VirtualCameraTest() : Target(Create("Car").GetTransform()) {}

    Transform& Target;
};

TEST_F(VirtualCameraTest, FollowKeepsTheOffsetInItsSpace) {
    struct Case {
        const char* What;
        FollowSpace Space;
        Vector3 TargetAngles;
        Vector3 Expected;
    };
    // Target at (10, 0, 5), offset two up and six behind.
    const std::vector<Case> cases = {
        {"behind a car turned right", FollowSpace::Target, {0, 90, 0}, {4, 2, 5}},
        {"tilted with a rolling, pitching car",
         FollowSpace::Target,
         {30, 90, 20},
         Vector3(10, 0, 5) + Euler(30, 90, 20) * Vector3(0, 2, -6)},
        {"level behind a rolling, pitching car", FollowSpace::TargetHeading, {30, 90, 20}, {4, 2, 5}},
        {"on world axes", FollowSpace::World, {30, 90, 20}, {10, 2, -1}},
    };
    for (const Case& c : cases) {
        // FollowOffset is not set, so the camera's default of (0, 2, -6) is tested as well. Turned
        // 90 degrees, the car faces +X, and six behind (10, 0, 5) and two up is (4, 2, 5). On
        // world axes the same offset gives (10, 2, -1).
        VirtualCamera& camera = AddVirtualCamera(c.What, {0, 50, 0});
        camera.Follow = &Target;
        camera.OffsetSpace = c.Space;
        Target.SetPosition({10, 0, 5});
        Target.SetEulerAngles(c.TargetAngles);
        Frames(1);
        ExpectNear(Shown(), c.Expected, 1e-4f, c.What);
        // Takes this camera out of the choice, so that the brain shows the next case's camera and
        // not this one.
        camera.GetGameObject().SetActive(false);
    }
}

TEST_F(VirtualCameraTest, DampedFollowClosesTheGapInItsDampingTime) {
    VirtualCamera& camera = AddVirtualCamera("Chase", {});
    camera.Follow = &Target;
    camera.OffsetSpace = FollowSpace::World;
    camera.FollowOffset = {0, 0, -5};
    camera.FollowDamping = 0.5f;
    Frames(1);
    ExpectNear(Shown(), {0, 0, -5}, 1e-5f, "the first frame goes straight to the target");

    Target.SetPosition({20, 0, 0});
    // From the settled (0, 0, -5) to the new goal (20, 0, -5), which is the target's position plus
    // the offset.
    float gap = 20.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float now = Distance(Shown(), {20, 0, -5});
        // The gap has to shrink in every frame, so a camera that stalls or swings around the goal
        // fails even if it ends in the right place.
        EXPECT_LT(now, gap) << "frame " << frame;
        EXPECT_LE(Shown().x, 20.0f) << "never past the target";
        gap = now;
    }
    EXPECT_NEAR(gap, 0.2f, 0.01f); // 99 % of 20 units in half a second
}

TEST_F(VirtualCameraTest, LookAtFacesTheTargetsOffsetPoint) {
    VirtualCamera& camera = AddVirtualCamera("Watcher", {0, 5, -10});
    camera.LookAt = &Target;
    camera.LookAtOffset = {0, 0, 2}; // two units ahead of the car, in its own space
    Target.SetPosition({10, 0, 0});
    Target.SetEulerAngles({0, 90, 0});
    Frames(1);
    // The offset turns with the car: at 90 degrees its (0, 0, 2) becomes (2, 0, 0) in the world,
    // so the camera looks at (12, 0, 0).
    const Vector3 expected = Normalized(Vector3(12, 0, 0) - Vector3(0, 5, -10));
    ExpectNear(Brain->GetTransform().Forward(), expected, 1e-4f);
    EXPECT_NEAR(Brain->GetTransform().Right().y, 0.0f, 1e-4f); // level: no roll
}

TEST_F(VirtualCameraTest, DampedLookAtTurnsMostOfTheWayInItsDampingTime) {
    VirtualCamera& camera = AddVirtualCamera("Watcher", {});
    camera.LookAt = &Target;
    camera.LookAtDamping = 0.25f;
    Target.SetPosition({0, 0, 10});
    // Settles the view along +Z, so the move to +X below is a full 90-degree turn.
    Frames(1);
    Target.SetPosition({10, 0, 0}); // a right angle away
    Seconds(0.25);
    EXPECT_NEAR(Angle(Brain->GetTransform().Forward(), {1, 0, 0}), 0.9f, 0.05f); // 1 % of 90 degrees
}

TEST_F(VirtualCameraTest, WithoutTargetsItShowsItsOwnTransform) {
    VirtualCamera& camera = AddVirtualCamera("Free", {1, 2, 3}, 35.0f);
    camera.GetTransform().SetEulerAngles({10, 20, 0});
    Frames(1);
    ExpectNear(Shown(), {1, 2, 3}, 1e-5f);
    EXPECT_LT(Angle(Brain->GetTransform().Rotation(), Euler(10, 20, 0)), 1e-2f);
    EXPECT_EQ(ShownFieldOfView(), 35.0f);

    camera.GetTransform().SetPosition({4, 5, 6}); // moved by its owner, as a free-flying camera is
    // Changed after the camera has been shown, so both values must be read anew in the next frame,
    // and the camera must not write its old place back over the owner's.
    camera.FieldOfView = 50.0f;
    Frames(1);
    ExpectNear(Shown(), {4, 5, 6}, 1e-5f);
    EXPECT_EQ(ShownFieldOfView(), 50.0f);
}

} // namespace
} // namespace engine
