/*
 * Checks a camera rig that shows one of its child virtual cameras per named state and blends
 * between them when a trigger changes the state. The fixture builds the rig inactive, with three
 * cameras that differ in position and field of view. Each test sets up rules, targets or an
 * initial state, calls StartRig, then fires triggers and steps frames. Results are mostly read
 * from the picture the brain shows, so rig and brain are checked together. Wiring has to come
 * before StartRig, because activation is what makes the rig take up its states.
 */
#include "CameraFixture.h"

#include "engine/math/VectorMath.h"

namespace engine {
namespace {

using camera_test::ExpectNear;

// A rig with three framings at fixed places, as the game's rig has one per camera state.
class StateDrivenCameraTest : public camera_test::CameraFixture {
protected:
    StateDrivenCameraTest() {
        GameObject& object = Create("Rig");
        object.SetActive(false); // states are wired before the rig starts, as a template would
        Rig = &object.AddComponent<StateDrivenCamera>();
        Home = &AddVirtualCamera("Home", {0, 0, 0}, 40.0f, &object);
        Hud = &AddVirtualCamera("HUD", {10, 0, 0}, 70.0f, &object);
        Pause = &AddVirtualCamera("Pause", {0, 10, 0}, 50.0f, &object);
        // Home is listed first on purpose: with no InitialState set, the rig starts in the first
        // state, and several tests count on starting at the origin with 40 degrees.
        Rig->States = {{"Home", Home}, {"HUD", Hud}, {"Pause", Pause}};
        // With a linear blend of one second the progress is simply frames / 60, so the expected
        // positions can be worked out by hand.
        Rig->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
    }

    // Activation wakes the rig, and the single frame lets it start and the brain take up its
    // picture, so Shown() can be read straight afterwards.
    void StartRig() {
        Rig->GetGameObject().SetActive(true);
        Frames(1);
    }

    StateDrivenCamera* Rig = nullptr;
    VirtualCamera* Home = nullptr;
    VirtualCamera* Hud = nullptr;
    VirtualCamera* Pause = nullptr;
};

TEST_F(StateDrivenCameraTest, ShowsItsInitialStateAtOnce) {
    Rig->InitialState = "HUD";
    StartRig();
    EXPECT_EQ(Rig->ActiveState(), "HUD");
    EXPECT_FALSE(Rig->IsBlending());
    ExpectNear(Shown(), {10, 0, 0}, 1e-5f);
    EXPECT_EQ(ShownFieldOfView(), 70.0f);
    EXPECT_EQ(Brain->ActiveCamera(), Rig); // the brain shows the rig, never a camera inside it
}

TEST_F(StateDrivenCameraTest, ATriggerSetBeforeTheRigStartsIsShownWithoutABlend) {
    // Sent while the rig is still inactive: the trigger has to be remembered and to win over the
    // first state. There is no earlier picture, so nothing to blend from.
    Rig->SetTrigger("Pause");
    StartRig();
    EXPECT_EQ(Rig->ActiveState(), "Pause");
    EXPECT_FALSE(Rig->IsBlending());
    ExpectNear(Shown(), {0, 10, 0}, 1e-5f);
}

TEST_F(StateDrivenCameraTest, ATriggerBlendsPositionAndFieldOfViewOverTheBlendTime) {
    StartRig();
    Rig->SetTrigger("HUD");
    // Checked before any frame runs: the new state's camera is live at once, and only the picture
    // takes time to follow.
    EXPECT_EQ(Rig->LiveChild(), Hud);
    EXPECT_TRUE(Rig->IsBlending());
    // Thirty frames are half of the one-second blend: x = 0 + 10 * 0.5 = 5, and the field of view
    // is 40 + 30 * 0.5 = 55.
    Frames(30);
    ExpectNear(Shown(), {5, 0, 0}, 1e-3f, "halfway");
    EXPECT_NEAR(ShownFieldOfView(), 55.0f, 1e-3f);
    EXPECT_TRUE(Rig->IsBlending());
    Frames(30);
    ExpectNear(Shown(), {10, 0, 0}, 1e-4f, "arrived");
    EXPECT_NEAR(ShownFieldOfView(), 70.0f, 1e-4f);
    EXPECT_FALSE(Rig->IsBlending());
}

TEST_F(StateDrivenCameraTest, TheBlendStyleShapesTheWayAcross) {
    // The field of view a quarter of the way through a one-second blend from 40 to 70 degrees.
    const std::vector<std::pair<CameraBlendStyle, float>> cases = {
        {CameraBlendStyle::Linear, 0.25f},   {CameraBlendStyle::EaseInOut, 0.15625f},
        {CameraBlendStyle::EaseIn, 0.0625f}, {CameraBlendStyle::EaseOut, 0.4375f},
        {CameraBlendStyle::Cut, 1.0f},
    };
    StartRig();
    for (const auto& [style, weight] : cases) {
        Rig->SetTrigger("Home");
        // Lets the way back to Home finish. If it were still running, the next blend would start
        // from a mixed picture instead of exactly 40 degrees.
        Seconds(1.0);
        Rig->DefaultBlend = {style, 1.0f};
        Rig->SetTrigger("HUD");
        // Fifteen frames give t = 0.25. The weights are then t for Linear, 3t² - 2t³ = 0.1875 -
        // 0.03125 for EaseInOut, t² for EaseIn and 1 - (1 - t)² = 1 - 0.5625 for EaseOut. A cut is
        // already at 1, so it shows 70 degrees.
        Frames(15);
        EXPECT_NEAR(ShownFieldOfView(), 40.0f + 30.0f * weight, 1e-3f) << EnumName(style);
    }
}

TEST_F(StateDrivenCameraTest, CustomBlendsOverrideTheDefaultForTheirPair) {
    Rig->CustomBlends = {
        {"Home", "HUD", {CameraBlendStyle::Linear, 2.0f}},
        {"*", "Pause", {CameraBlendStyle::Cut, 0.0f}},
        {"HUD", "*", {CameraBlendStyle::Linear, 0.5f}},
    };
    struct Case {
        const char* From;
        const char* To;
        float Seconds; // 0: a cut
    };
    const std::vector<Case> cases = {
        {"Home", "HUD", 2.0f},   // exact pair
        {"HUD", "Pause", 0.0f},  // two wildcard rules match equally: the first listed wins
        {"HUD", "Home", 0.5f},   // from HUD to anything
        {"Pause", "Home", 1.0f}, // no rule: the default
    };
    StartRig();
    for (const Case& c : cases) {
        // Brings the rig to the starting state without a blend, so that only the second trigger is
        // timed. Pause to HUD has no rule and takes this cut, Home to Pause is cut by its own
        // rule, and in the other cases the rig is already there.
        Rig->DefaultBlend = {CameraBlendStyle::Cut, 0.0f};
        Rig->SetTrigger(c.From);
        Rig->DefaultBlend = {CameraBlendStyle::Linear, 1.0f};
        Rig->SetTrigger(c.To);
        // Rounded rather than truncated, as a float division may land just below the whole number.
        // Two seconds give 120 frames; a cut gives 0 and skips the check for a running blend.
        const int frames = static_cast<int>(std::lround(c.Seconds / kFrame));
        if (frames > 0) {
            // Stops one frame short, which pins the length from both sides: still blending here,
            // finished after one more frame.
            Frames(frames - 1);
            EXPECT_TRUE(Rig->IsBlending()) << c.From << " to " << c.To;
            Frames(1);
        }
        EXPECT_FALSE(Rig->IsBlending()) << c.From << " to " << c.To;
    }
}

TEST_F(StateDrivenCameraTest, UnknownTriggersAndTheCurrentStatesOwnChangeNothing) {
    StartRig();
    Rig->SetTrigger("Garage");
    // Home is already active, so this must not start a blend from the camera to itself.
    Rig->SetTrigger("Home");
    EXPECT_EQ(Rig->ActiveState(), "Home");
    EXPECT_FALSE(Rig->IsBlending());
    Frames(1);
    ExpectNear(Shown(), {0, 0, 0}, 1e-5f);
}

TEST_F(StateDrivenCameraTest, AChangeOfMindMidBlendCarriesOnFromWhatWasShown) {
    StartRig();
    Rig->SetTrigger("HUD");
    Frames(30);
    // Halfway to HUD, at (5, 0, 0). The next blend has to start from this mixed picture, not from
    // either camera's own place.
    const Vector3 before = Shown();
    Rig->SetTrigger("Pause");
    Frames(1);
    // One frame of a one-second blend from (5, 0, 0) towards (0, 10, 0): a small step, not a jump.
    EXPECT_LT(Distance(Shown(), before), 0.5f);
    // With the frame above this makes sixty: the new blend gets its full second, not what was left
    // of the first one.
    Frames(59);
    ExpectNear(Shown(), {0, 10, 0}, 1e-4f);
    EXPECT_FALSE(Rig->IsBlending());
}

TEST_F(StateDrivenCameraTest, ChildrenUseTheRigsTargetsUnlessTheyHaveTheirOwn) {
    Transform& car = Create("Car").GetTransform();
    Transform& truck = Create("Truck").GetTransform();
    car.SetPosition({100, 0, 0});
    truck.SetPosition({-100, 0, 0});
    Rig->Follow = &car;
    for (VirtualCamera* camera : {Home, Hud, Pause}) {
        // In world space the expected place is just the target's position plus (0, 0, -5),
        // whichever way the target faces.
        camera->OffsetSpace = FollowSpace::World;
        camera->FollowOffset = {0, 0, -5};
    }
    Hud->Follow = &truck;
    Pause->InheritTargets = false;
    StartRig();
    // Read from the children's own transforms, as Shown() would only give Home. Cameras that are
    // not live must therefore be kept up to date too.
    ExpectNear(Home->GetTransform().Position(), {100, 0, -5}, 1e-4f, "the rig's target");
    ExpectNear(Hud->GetTransform().Position(), {-100, 0, -5}, 1e-4f, "its own target");
    ExpectNear(Pause->GetTransform().Position(), {0, 10, 0}, 1e-4f, "targets not inherited");
}

TEST_F(StateDrivenCameraTest, BadlyWiredStatesAreReported) {
    VirtualCamera& outsider = AddVirtualCamera("Outsider", {});
    outsider.Priority = 0;
    // Each entry is wired wrongly in a different way: no camera, a camera outside the rig, the rig
    // itself, and a name already taken. All of them must be reported in one start.
    Rig->States.push_back({"Nothing", nullptr});
    Rig->States.push_back({"Elsewhere", &outsider});
    Rig->States.push_back({"Itself", Rig});
    Rig->States.push_back({"HUD", Pause});
    Rig->InitialState = "Garage";
    StartRig();
    EXPECT_TRUE(Logged.ContainsError("Rig (StateDrivenCamera): state \"Nothing\" has no camera"));
    EXPECT_TRUE(Logged.ContainsError("Rig (StateDrivenCamera): state \"Elsewhere\" shows Outsider "
                                     "(VirtualCamera), which is not a child of the rig"));
    EXPECT_TRUE(
        Logged.ContainsError("Rig (StateDrivenCamera): state \"Itself\" shows Rig (StateDrivenCamera)"));
    EXPECT_TRUE(Logged.ContainsError("Rig (StateDrivenCamera): state \"HUD\" is named twice"));
    EXPECT_TRUE(Logged.ContainsError("Rig (StateDrivenCamera): InitialState \"Garage\" names no state"));
    EXPECT_EQ(Rig->ActiveState(), "Home"); // the first state stands in

    // A reported entry can still be triggered. It leaves the rig without a live child, and the
    // picture of Home stays up.
    Rig->SetTrigger("Itself");
    Frames(1);
    ExpectNear(Shown(), {0, 0, 0}, 1e-5f); // still the last picture, not a rig showing itself
    EXPECT_EQ(Rig->LiveChild(), nullptr);
}

} // namespace
} // namespace engine
