/*
 * Runs a CameraBrain through simulated frames and checks what the main camera shows: which virtual
 * camera wins, how one blends into the next, and which clock drives blends and damping. Tests
 * change cameras or the time scale, advance the world with Frames or Seconds, and only then read
 * Shown, since the brain acts during a frame. The blend numbers count 60 frames as one second.
 */
#include "CameraFixture.h"

#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"

namespace engine {
namespace {

using camera_test::ExpectNear;

class CameraBrainTest : public camera_test::CameraFixture {};

TEST_F(CameraBrainTest, ShowsTheLiveCameraWithTheHighestPriority) {
    VirtualCamera& low = AddVirtualCamera("Low", {1, 0, 0});
    VirtualCamera& high = AddVirtualCamera("High", {2, 0, 0});
    high.Priority = 20;
    Frames(1);
    EXPECT_EQ(Brain->ActiveCamera(), &high);
    ExpectNear(Shown(), {2, 0, 0}, 1e-5f);

    high.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Brain->ActiveCamera(), &low);

    VirtualCamera& newer = AddVirtualCamera("Newer", {3, 0, 0}); // same priority as Low
    Frames(1);
    EXPECT_EQ(Brain->ActiveCamera(), &newer);
    low.SetEnabled(false);
    // Off and on again with no frame between must still count as new, so Low beats Newer at equal
    // priority.
    low.SetEnabled(true); // re-enabling makes it the newest
    Frames(1);
    EXPECT_EQ(Brain->ActiveCamera(), &low);
}

TEST_F(CameraBrainTest, WithNothingLiveTheCameraStaysWhereItIs) {
    Brain->GetTransform().SetPosition({7, 8, 9});
    MainCamera->FieldOfView = 45.0f;
    Frames(2);
    ExpectNear(Shown(), {7, 8, 9}, 1e-6f);
    EXPECT_EQ(ShownFieldOfView(), 45.0f);

    VirtualCamera& only = AddVirtualCamera("Only", {1, 1, 1}, 30.0f);
    Frames(1);
    only.SetEnabled(false);
    // Moving the disabled camera shows that the view keeps the last pose it was given and no
    // longer follows that camera.
    only.GetTransform().SetPosition({2, 2, 2});
    Frames(2);
    ExpectNear(Shown(), {1, 1, 1}, 1e-6f);
    EXPECT_EQ(ShownFieldOfView(), 30.0f);
    EXPECT_EQ(Brain->ActiveCamera(), nullptr);
}

TEST_F(CameraBrainTest, BlendsBetweenCamerasWithItsDefaultBlend) {
    Brain->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
    AddVirtualCamera("Road", {0, 0, 0}, 60.0f);
    // Makes Road live first, so that there is a view to blend from when Photo appears.
    Frames(1);
    VirtualCamera& photo = AddVirtualCamera("Photo", {0, 0, 8}, 30.0f);
    photo.Priority = 50;
    // Thirty frames are half of the one-second blend: z is 8 / 2 = 4 and the field of view (60 +
    // 30) / 2 = 45.
    Frames(30);
    EXPECT_TRUE(Brain->IsBlending());
    ExpectNear(Shown(), {0, 0, 4}, 1e-3f);
    EXPECT_NEAR(ShownFieldOfView(), 45.0f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(Brain->IsBlending());
    ExpectNear(Shown(), {0, 0, 8}, 1e-4f);
}

// A one-second linear rig blend from x = 0 to x = 10, watched for one second of real time.
class CameraClockTest : public camera_test::CameraFixture {
protected:
    CameraClockTest() {
        GameObject& object = Create("Rig");
        Rig = &object.AddComponent<StateDrivenCamera>();
        VirtualCamera& a = AddVirtualCamera("A", {0, 0, 0}, 60.0f, &object);
        VirtualCamera& b = AddVirtualCamera("B", {10, 0, 0}, 60.0f, &object);
        Rig->States = {{"A", &a}, {"B", &b}};
        Rig->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
        // Lets the rig take up its cameras before a test sends a trigger.
        Frames(1);
    }

    StateDrivenCamera* Rig = nullptr;
};

TEST_F(CameraClockTest, BlendsRunOnGameTimeOrRealTimeAsSet) {
    struct Case {
        bool IgnoreTimeScale;
        float TimeScale;
        float ExpectedX;
    };
    const std::vector<Case> cases = {
        {false, 1.0f, 10.0f}, // normal play
        {false, 0.0f, 0.0f},  // paused game time: the blend waits
        {false, 0.1f, 1.0f},  // slow motion: a tenth of the way
        {true, 0.0f, 10.0f},  // real time: done while paused
        {true, 0.1f, 10.0f},
    };
    for (const Case& c : cases) {
        // Each case first cuts back to A at normal speed, so the view is at x = 0 with no blend
        // left over from the case before. Only the move to B then runs under the tested clock.
        Time::SetTimeScale(1.0f);
        Brain->IgnoreTimeScale = c.IgnoreTimeScale;
        Rig->DefaultBlend = {CameraBlendStyle::Cut, 0.0f};
        Rig->SetTrigger("A");
        Frames(1);
        Rig->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
        Time::SetTimeScale(c.TimeScale);
        Rig->SetTrigger("B");
        // One real second. At a scale of 0.1 that is 0.1 s of game time, so a blend on game time
        // reaches x = 1.
        Frames(60);
        EXPECT_NEAR(Shown().x, c.ExpectedX, 1e-3f)
            << "ignore time scale " << c.IgnoreTimeScale << " at " << c.TimeScale;
    }
}

TEST_F(CameraClockTest, DampingRunsOnTheSameClock) {
    Transform& car = Create("Car").GetTransform();
    VirtualCamera& chase = AddVirtualCamera("Chase", {});
    // Outranks the rig, whose cameras would otherwise hold the view.
    chase.Priority = 20;
    chase.Follow = &car;
    chase.OffsetSpace = FollowSpace::World;
    // With no offset, a camera that has caught up stands exactly on the car, so the distance moved
    // is the damping's progress.
    chase.FollowOffset = {0, 0, 0};
    chase.FollowDamping = 0.5f;
    Frames(1);
    for (bool realTime : {false, true}) {
        Brain->IgnoreTimeScale = realTime;
        Time::SetTimeScale(0.0f);
        car.SetPosition(car.Position() + Vector3(0, 0, 10));
        const Vector3 start = Shown();
        Seconds(1.0);
        EXPECT_NEAR(Distance(Shown(), start), realTime ? 10.0f : 0.0f, 0.01f) << "real time " << realTime;
        // A second at normal speed lets the camera that waited on game time catch up, so the next
        // round starts from rest.
        Time::SetTimeScale(1.0f);
        Seconds(1.0);
    }
}

// A shift of the origin at the end of a frame (every root moved back) leaves a damped chase camera where
// it was relative to its target: no jump, no catching up.
TEST_F(CameraClockTest, AChaseCameraKeepsItsPlaceBehindItsTargetAcrossAShift) {
    Transform& car = Create("Car").GetTransform();
    VirtualCamera& chase = AddVirtualCamera("Chase", {0, 3, -8});
    chase.Priority = 20;
    chase.Follow = &car;
    chase.OffsetSpace = FollowSpace::World;
    chase.FollowOffset = {0, 3, -8};
    chase.FollowDamping = 0.5f;
    std::vector<Vector3> behind;
    for (int frame = 0; frame < 160; ++frame) {
        car.SetPosition(car.Position() + Vector3(0.0f, 0.0f, 0.2f));
        Frames(1);
        // Stored relative to the car and before the shift below, so a shift that moves both alike
        // leaves the values steady.
        behind.push_back(Shown() - car.Position());
        if (frame == 120) {
            const Vector3 offset{5003.37f, 0.0f, 4999.91f};
            for (GameObject* root : TheWorld->RootObjects(TheWorld->ActiveScene())) {
                root->GetTransform().SetPosition(root->GetTransform().Position() - offset);
            }
            // Sent after all roots have moved, with the same offset that was taken from their
            // positions.
            TheWorld->NotifyOriginShifted(offset);
        }
    }
    // Starts at 110, when the growing lag of the first frames has settled; frames 120 and 121 lie
    // on either side of the shift. Floats near 5000 are about 0.0005 apart, so rounding stays well
    // inside the tolerance.
    for (size_t frame = 110; frame < behind.size(); ++frame) {
        EXPECT_LT(Distance(behind[frame], behind[frame - 1]), 1e-2f) << "frame " << frame;
    }
}

} // namespace
} // namespace engine
