/*
 * Flies the photo camera with queued input events and checks its two poses: the target, which
 * input moves at once, and the shown one, which trails behind it. The fixture builds a rig with a
 * start transform, the photo camera and a brain that ignores the time scale. Input is only queued
 * by the helpers, so a frame has to run before it has an effect. Expected distances are measured
 * from the start position and follow from a speed of two to the power of the boost.
 */
#include "game/core/GameTestWorld.h"

#include "game/camera/CmPhotoCamera.h"
#include "game/services/PresentationTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

using namespace game;

namespace {

// The start pose faces +x, so "forward" for the camera is along world +x.
const char* const kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "CameraBrain", "IgnoreTimeScale": true}]},
    {"name": "Start", "transform": {"position": [5, 2, 0], "rotation": [0, 90, 0]}},
    {"name": "Photo", "transform": {"position": [-50, 0, 0]},
     "components": [{"type": "CmPhotoCamera", "m_defaultTransform": "Start"}]}
  ]
})";

// Must equal the position of "Start" in the rig above, because flown distances are measured from
// it.
const engine::Vector3 kStart{5.0f, 2.0f, 0.0f};

engine::Vector3 Position(const CmPhotoCamera::CameraState& pose) {
    return {pose.x, pose.y, pose.z};
}

class CmPhotoCameraTest : public GameTestWorld {
protected:
    CmPhotoCameraTest() {
        engine::RegisterEngineTypes();
        RegisterPresentationTypes();
        Assets.Write("Rig", kRig);
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow("Rig", error);
        Root = engine::Instantiate(*asset);
        Photo = Root->GetTransform().Find("Photo")->GetGameObject().GetComponent<CmPhotoCamera>();
        Brain = Root->GetTransform().Find("Main Camera")->GetGameObject().GetComponent<engine::CameraBrain>();
    }

    void Queue(const engine::InputEvent& event) { TheWorld->Service<engine::InputSystem>().Queue(event); }
    void Hold(engine::Key key) { Queue(engine::InputEvent::KeyPressed(key)); }
    void Release(engine::Key key) { Queue(engine::InputEvent::KeyReleased(key)); }
    void Scroll(float notches) { Queue(engine::InputEvent::Scrolled({0.0f, notches})); }
    // How far input has moved the target since activation. It leaves out the smoothing, so speeds
    // can be checked without allowing for the shown pose's lag.
    engine::Vector3 TargetMoved() const { return Position(Photo->TargetPose()) - kStart; }

    engine::GameObject* Root = nullptr;
    CmPhotoCamera* Photo = nullptr;
    engine::CameraBrain* Brain = nullptr;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST_F(CmPhotoCameraTest, ActivationStartsBothPosesFromTheDefaultTransform) {
    ExpectNear(Position(Photo->TargetPose()), kStart, 1e-5f, "target");
    ExpectNear(Position(Photo->ShownPose()), kStart, 1e-5f, "shown");
    EXPECT_NEAR(Photo->TargetPose().yaw, 90.0f, 1e-3f);
    Frames(1);
    ExpectNear(Photo->GetTransform().Position(), kStart, 1e-5f, "the camera stands there");
}

TEST_F(CmPhotoCameraTest, EachKeyFliesAlongItsOwnAxisAtTwoToTheBoostUnitsPerSecond) {
    // The exponent is the boost the camera starts with; the test on scrolling reaches 4.5 from it
    // by adding one.
    const float speed = std::pow(2.0f, 3.5f); // 11.3 units per second
    struct Case {
        std::vector<engine::Key> Keys;
        engine::Vector3 Direction; // in world axes; the camera faces +x
        const char* What;
    };
    using engine::Key;
    // Directions are not normalised: W and E together move 11.3 units along both axes, about 16 in
    // all. With left shift the same second covers about 113 units.
    const std::vector<Case> cases = {
        {{Key::W}, {1, 0, 0}, "W forward"},
        {{Key::S}, {-1, 0, 0}, "S back"},
        {{Key::A}, {0, 0, 1}, "A left"},
        {{Key::D}, {0, 0, -1}, "D right"},
        {{Key::Q}, {0, -1, 0}, "Q down"},
        {{Key::E}, {0, 1, 0}, "E up"},
        {{Key::W, Key::E}, {1, 1, 0}, "W and E together add up"},
        {{Key::W, Key::S}, {0, 0, 0}, "opposite keys cancel"},
        {{Key::W, Key::LeftShift}, {10, 0, 0}, "left shift is ten times faster"},
    };
    for (const Case& c : cases) {
        // Switching the rig off and on puts the target back at the start pose, so each case
        // measures only its own flight.
        Root->SetActive(false);
        Root->SetActive(true);
        for (Key key : c.Keys) {
            Hold(key);
        }
        Seconds(1.0);
        for (Key key : c.Keys) {
            Release(key);
        }
        // Lets the queued releases take effect before the distance is read. One more frame of
        // flight would add 11.3 / 60, about 0.19 units, far beyond the tolerance of 0.011.
        Frames(1);
        ExpectNear(TargetMoved(), c.Direction * speed, 1e-3f * speed, c.What);
    }
}

TEST_F(CmPhotoCameraTest, ItFliesOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    Hold(engine::Key::W);
    Seconds(1.0);
    ExpectNear(TargetMoved(), {std::pow(2.0f, 3.5f), 0.0f, 0.0f}, 0.01f, "paused");
    Frames(60);
    // W is still held, so the target keeps moving and the shown pose can only trail it; hence the
    // wide tolerance of half a unit.
    ExpectNear(Photo->GetTransform().Position(), Position(Photo->TargetPose()), 0.5f,
               "the shown pose keeps up while paused");
}

TEST_F(CmPhotoCameraTest, HoldingEscapeQuitsTheApplication) {
    // The quit request is reached through static calls and not through this test's world, so it is
    // cleared before the first check and again at the end, to keep it from reaching another test.
    engine::Application::ClearQuitRequest();
    Frames(2);
    EXPECT_FALSE(engine::Application::QuitRequested());
    Hold(engine::Key::Escape);
    Frames(1);
    EXPECT_TRUE(engine::Application::QuitRequested());
    engine::Application::ClearQuitRequest();
}

TEST_F(CmPhotoCameraTest, FiveNotchesUpRaiseTheBoostByOneAndDoubleTheSpeed) {
    // One notch per frame, each worth 0.2 of boost, takes it from 3.5 to 4.5, and the speed from
    // about 11.3 to 22.6 units per second.
    for (int i = 0; i < 5; ++i) {
        Scroll(1.0f);
        Frames(1);
    }
    EXPECT_NEAR(Photo->boost, 4.5f, 1e-5f);
    Hold(engine::Key::W);
    Seconds(1.0);
    ExpectNear(TargetMoved(), {std::pow(2.0f, 4.5f), 0.0f, 0.0f}, 0.01f, "at boost 4.5");
}

TEST_F(CmPhotoCameraTest, ThePositionTrailsTheTargetAndCovers99PercentInItsLerpTime) {
    Hold(engine::Key::W); // one frame of flying opens the gap
    Frames(1);
    Release(engine::Key::W);
    // Taken after the only frame with the key down, so the gap stays fixed from here on and the
    // later share is measured against a target at rest.
    const float gap = glm::length(Position(Photo->TargetPose()) - kStart);
    const float shownAfterOne = glm::length(Photo->GetTransform().Position() - kStart);
    // Covering 99 % in 12 equal steps leaves 0.01 to the power 1/12, about 0.68 of the gap, after
    // one frame. So about a third is covered, well under the limit of half.
    EXPECT_LT(shownAfterOne, 0.5f * gap) << "trails after one frame";
    Frames(11); // 0.2 s since the target moved
    const float covered = glm::length(Photo->GetTransform().Position() - kStart) / gap;
    EXPECT_NEAR(covered, 0.99f, 0.002f);
}

TEST_F(CmPhotoCameraTest, LookingAroundNeedsTheRightButtonAndFollowsTheTargetAlmostAtOnce) {
    using engine::InputEvent;
    using engine::MouseButton;
    Queue(InputEvent::MouseMoved({100.0f, 100.0f}, {10.0f, 0.0f}));
    Frames(1);
    EXPECT_NEAR(Photo->TargetPose().yaw, 90.0f, 1e-4f) << "without the button the mouse does not look";

    // The press gets a frame of its own, so the lock is in place before the next movement arrives
    // and the turn measured below comes from that movement alone.
    Queue(InputEvent::MousePressed(MouseButton::Right, {100.0f, 100.0f}));
    Frames(1);
    EXPECT_EQ(engine::Input::CursorLock(), engine::CursorLockMode::Locked);
    // 10 pixels is one unit of "Mouse X"; the curve gives 2.5 at 1.
    Queue(InputEvent::MouseMoved({110.0f, 100.0f}, {10.0f, 0.0f}));
    Frames(1);
    EXPECT_NEAR(Photo->TargetPose().yaw, 92.5f, 1e-3f);
    EXPECT_NEAR(Photo->ShownPose().yaw, 92.5f, 0.01f) << "99 % of the turn within 0.01 s";
    Queue(InputEvent::MouseMoved({110.0f, 105.0f}, {0.0f, 5.0f}));
    Frames(1);
    EXPECT_LT(Photo->TargetPose().pitch, 0.0f) << "mouse up tips the view up unless inverted";

    Queue(InputEvent::MouseReleased(MouseButton::Right, {110.0f, 105.0f}));
    Frames(1);
    // Releasing the button has to undo the lock, or the player would be left without a usable
    // cursor.
    EXPECT_EQ(engine::Input::CursorLock(), engine::CursorLockMode::None);
    EXPECT_TRUE(engine::Input::CursorVisible());
}

TEST_F(CmPhotoCameraTest, EachActivationRestartsFromTheDefaultPoseButKeepsTheBoost) {
    // Five notches in one event must count like five single ones: 3.5 + 5 * 0.2 = 4.5. The boost
    // has to survive the restart below while the pose does not.
    Scroll(5.0f);
    Hold(engine::Key::W);
    Frames(30);
    Release(engine::Key::W);
    Frames(1);
    Root->SetActive(false);
    Root->SetActive(true);
    ExpectNear(Position(Photo->TargetPose()), kStart, 1e-5f, "restarted");
    EXPECT_NEAR(Photo->boost, 4.5f, 1e-5f);
}

TEST_F(CmPhotoCameraTest, TheBrainShowsItLikeAnyOtherVirtualCamera) {
    Hold(engine::Key::E);
    Seconds(1.0);
    EXPECT_EQ(Brain->ActiveCamera(), Photo);
    ExpectNear(Brain->GetTransform().Position(), Photo->GetTransform().Position(), 1e-5f, "shown");
    // A second of climbing raises the target by about 11.3 units, so a limit of 5 leaves ample
    // room for the lag and still rules out a picture stuck at the start.
    EXPECT_GT(Brain->GetTransform().Position().y, kStart.y + 5.0f);
}
