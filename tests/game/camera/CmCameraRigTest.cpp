/*
 * Drives camera rigs through the game's static events and checks which framing they select and
 * where the shown camera ends up. A base fixture registers the component types, instantiates a rig
 * asset, keeps pointers to its state-driven camera object and its camera brain, and runs one
 * frame. One derived fixture uses a small rig written as JSON, whose round numbers make positions
 * predictable; the other loads the shipped rig and gives it a car to follow. A test usually fires
 * an event, runs a frame so that the brain can move the picture, then compares the brain's
 * position with that of a named framing.
 */
#include "game/core/GameTestWorld.h"

#include "game/camera/CmCameraController.h"
#include "game/camera/CmStatesHandler.h"
#include "game/core/Events.h"
#include "game/services/PresentationTypes.h"
#include "game/vehicle/VehicleTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>

#include <filesystem>
#include <string>

using namespace game;

namespace {

// Three framings with cuts between them, so every change shows on the next frame.
const char* const kRig = R"({
  "name": "Rig",
  "children": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
    {"name": "Rig", "components": [
       {"type": "StateDrivenCamera", "InitialState": "Home", "DefaultBlend": {"Style": "Cut", "Time": 0},
        "States": [{"Name": "Home", "Camera": "Rig/Home"}, {"Name": "HUD", "Camera": "Rig/HUD"},
                   {"Name": "Shop", "Camera": "Rig/Shop"}]},
       {"type": "CmStatesHandler", "currentState": "HUD", "animController": "Rig"},
       {"type": "CmCameraController"}],
     "children": [
       {"name": "Home", "transform": {"position": [0, 50, 0]}, "components": [{"type": "VirtualCamera"}]},
       {"name": "HUD", "components": [{"type": "VirtualCamera", "FollowOffset": [0, 3, -8]}]},
       {"name": "Shop", "transform": {"position": [9, 9, 9]},
        "components": [{"type": "VirtualCamera", "Follow": "Pedestal", "FollowOffset": [0, 1, 4]}]}
     ]},
    {"name": "Pedestal", "transform": {"position": [100, 0, 0]}}
  ]
})";

// Shared base for both rigs. The derived constructor has to call Place before a test uses the
// helpers, because they dereference Rig and Brain, which are null until then.
class CameraRigTest : public GameTestWorld {
protected:
    CameraRigTest() {
        // The rig assets name their components by type string, so registration happens here, in
        // the base constructor, which runs before a derived constructor can load anything.
        engine::RegisterEngineTypes();
        RegisterPresentationTypes();
    }

    // Instantiates and runs the first frame; `rig` names the object holding the state-driven camera.
    engine::GameObject& Place(const std::string& resourcePath, const std::string& rig) {
        std::string error;
        engine::AssetPtr asset = engine::Assets::LoadNow(resourcePath, error);
        EXPECT_TRUE(asset) << error;
        engine::GameObject* root = asset ? engine::Instantiate(*asset) : nullptr;
        EXPECT_TRUE(root);
        // The name is looked up from the instantiated root, so it must be that of an object inside
        // the asset, not of the asset itself.
        Rig = root->GetTransform().Find(rig);
        Brain = root->GetTransform().Find("Main Camera")->GetGameObject().GetComponent<engine::CameraBrain>();
        // The first frame lets the rig enter its starting state and the brain take up a picture,
        // so tests begin from a settled rig.
        Frames(1);
        return *root;
    }

    engine::StateDrivenCamera& StateCamera() const {
        return *Rig->GetGameObject().GetComponent<engine::StateDrivenCamera>();
    }
    CmStatesHandler& Handler() const { return *Rig->GetGameObject().GetComponent<CmStatesHandler>(); }
    // The name must belong to a child of the rig, since the result of the lookup is used directly.
    // The position is read at the time of the call, so a call after a frame gives the framing's
    // new place.
    engine::Vector3 Framing(const std::string& state) const { return Rig->Find(state)->Position(); }
    // Reads the transform of the brain's own object, which is what the player sees, as opposed to
    // where a virtual camera would like to be.
    engine::Vector3 Shown() const { return Brain->GetTransform().Position(); }

    engine::Transform* Rig = nullptr;
    engine::CameraBrain* Brain = nullptr;
};

class SmallRigTest : public CameraRigTest {
protected:
    SmallRigTest() {
        // The asset has to be written before Place asks for it by the same name. In the call
        // below, the first "Rig" is that resource and the second is the child object holding the
        // state-driven camera.
        Assets.Write("Rig", kRig);
        Root = &Place("Rig", "Rig");
    }

    engine::GameObject* Root = nullptr;
};

} // namespace

// The JSON gives the state-driven camera the initial state Home but the handler the current state
// HUD. Expecting HUD after the fixture's single frame shows that the handler's value wins, and
// that it is applied as an instant change.
TEST_F(SmallRigTest, TheFirstFrameShowsTheDesignerSetStateWithoutAnyEvent) {
    EXPECT_EQ(StateCamera().ActiveState(), "HUD");
    EXPECT_TRUE(Logged.Contains("CameraState: HUD IsInstant: True"));
    EXPECT_EQ(Shown(), Framing("HUD"));
}

TEST_F(SmallRigTest, EachRequestIsLoggedRecordedAndSetAsTheTriggerOfTheSameName) {
    struct Case {
        CameraState State;
        bool Instant;
        const char* Line;
        const char* Shown; // the framing the rig ends on
    };
    // The cases run in order on one rig, so each starts where the last one ended. Team expects the
    // Home picture only because the case before it went to Home; reordering the rows would change
    // that expectation.
    const Case cases[] = {
        {CameraState::Shop, false, "CameraState: Shop IsInstant: False", "Shop"},
        {CameraState::Home, true, "CameraState: Home IsInstant: True", "Home"},
        // No framing of that name: the request is still recorded and logged, and the picture stays.
        {CameraState::Team, false, "CameraState: Team IsInstant: False", "Home"},
        {CameraState::HUD, false, "CameraState: HUD IsInstant: False", "HUD"},
    };
    for (const Case& c : cases) {
        // Emptying the log first lets the check below demand exactly one info line, so a request
        // that logs twice, or logs something extra, also fails.
        Logged.Clear();
        Events::ChangeCameraState(c.State, c.Instant);
        Frames(1);
        EXPECT_EQ(Logged.Texts(engine::LogLevel::Info), std::vector<std::string>{c.Line});
        EXPECT_EQ(Handler().currentState, c.State) << c.Line;
        EXPECT_EQ(StateCamera().ActiveState(), c.Shown) << c.Line;
        EXPECT_EQ(Shown(), Framing(c.Shown)) << c.Line;
    }
}

// The rig is already on HUD, so neither request changes the state. Two log lines prove that
// repeats are not filtered out, while the unchanged state and the absence of a blend prove that
// they have no visible effect.
TEST_F(SmallRigTest, TheSameStateTwiceSetsTheTriggerTwiceAndReplaysNothing) {
    Logged.Clear();
    Events::ChangeCameraState(CameraState::HUD);
    Events::ChangeCameraState(CameraState::HUD);
    Frames(1);
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Info).size(), 2u);
    EXPECT_EQ(StateCamera().ActiveState(), "HUD");
    EXPECT_FALSE(StateCamera().IsBlending());
}

TEST_F(SmallRigTest, TheStateHandlerKeepsListeningWhileTheRigIsSwitchedOffUntilItIsDestroyed) {
    Root->SetActive(false);
    Events::ChangeCameraState(CameraState::Shop);
    // No frame has run since the event, so the handler must have stored the state inside the event
    // call itself, although its object is inactive. The state-driven camera is checked only after
    // reactivation and a frame.
    EXPECT_EQ(Handler().currentState, CameraState::Shop);
    Root->SetActive(true);
    Frames(1);
    EXPECT_EQ(StateCamera().ActiveState(), "Shop");

    TheWorld->Destroy(*Root);
    Frames(1);
    // Cleared after the frame that follows the destruction, so that lines logged while the rig
    // goes away are not mistaken for an answer to the next request.
    Logged.Clear();
    Events::ChangeCameraState(CameraState::Home);
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Info).empty()) << "a destroyed rig no longer answers";
}

TEST_F(SmallRigTest, NoTargetIsActiveBeforeAVehicleAnnouncesOne) {
    EXPECT_EQ(Events::GetActiveCameraTarget(), nullptr);
}

TEST_F(SmallRigTest, TheRigFollowsAndLooksAtTheAnnouncedTarget) {
    engine::GameObject& car = Create("Car");
    car.GetTransform().SetPosition({10.0f, 0.0f, 20.0f});
    Events::DoFireChangeTarget(&car.GetTransform());
    Frames(1);
    EXPECT_EQ(Events::GetActiveCameraTarget(), &car.GetTransform());
    EXPECT_EQ(StateCamera().Follow.Get(), &car.GetTransform());
    EXPECT_EQ(StateCamera().LookAt.Get(), &car.GetTransform());
    // HUD has no target of its own, so it takes the car's: (10, 0, 20) plus its follow offset (0,
    // 3, -8) gives (10, 3, 12).
    EXPECT_LT(glm::distance(Framing("HUD"), engine::Vector3(10.0f, 3.0f, 12.0f)), 1e-4f)
        << "a framing without a target of its own follows the rig's";
    // From (10, 3, 12) back to the car at (10, 0, 20) is (0, -3, 8). A dot product of two unit
    // vectors above 0.999 allows an error of about 2.5 degrees.
    const engine::Vector3 ahead = Rig->Find("HUD")->Forward();
    EXPECT_GT(glm::dot(ahead, glm::normalize(engine::Vector3(0.0f, -3.0f, 8.0f))), 0.999f)
        << "and looks at it";
    EXPECT_EQ(Shown(), Framing("HUD"));

    Events::ChangeCameraState(CameraState::Shop);
    Frames(1);
    // Shop names the pedestal as its target, so it stands at (100, 0, 0) plus (0, 1, 4), wherever
    // the car is.
    EXPECT_LT(glm::distance(Framing("Shop"), engine::Vector3(100.0f, 1.0f, 4.0f)), 1e-4f)
        << "a framing with its own target keeps it";
}

TEST_F(SmallRigTest, ALaterTargetReplacesTheFirstAndADestroyedOneReadsAsNone) {
    engine::GameObject& first = Create("First");
    engine::GameObject& second = Create("Second");
    Events::DoFireChangeTarget(&first.GetTransform());
    Events::DoFireChangeTarget(&second.GetTransform());
    EXPECT_EQ(Events::GetActiveCameraTarget(), &second.GetTransform());
    TheWorld->Destroy(second);
    Frames(1);
    // The first target still exists, yet it is not returned to: the controller remembers only the
    // latest one, and reads as null once that is gone.
    EXPECT_EQ(Events::GetActiveCameraTarget(), nullptr);
}

TEST_F(SmallRigTest, AnInactiveCameraControllerNeitherFollowsNorAnswers) {
    // Disabled before the announcement, so this covers both directions: the target event is not
    // taken in, and the query for the active target finds nobody to answer it.
    Rig->GetGameObject().GetComponent<CmCameraController>()->SetEnabled(false);
    engine::GameObject& car = Create("Car");
    Events::DoFireChangeTarget(&car.GetTransform());
    EXPECT_EQ(Events::GetActiveCameraTarget(), nullptr);
    EXPECT_FALSE(StateCamera().Follow);
}

namespace {

// The rig the game places, from the shipped assets.
class AuthoredRigTest : public CameraRigTest {
protected:
    AuthoredRigTest() {
        RegisterVehicleTypes();
        // The asset root has to point at the shipped assets before Place loads the rig from there.
        engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
        Place("Cameras/CameraRig", "StateDrivenCamera");
        Car = &Create("Car");
        // The car is turned by 90 degrees and stands away from the origin, so a camera that
        // applied its offset along world axes would end up beside the car and fail the chase test.
        Car->GetTransform().SetPositionAndRotation({30.0f, 1.0f, -40.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
        Events::DoFireChangeTarget(&Car->GetTransform());
    }

    engine::GameObject* Car = nullptr;
};

} // namespace

TEST_F(AuthoredRigTest, LoadsCleanlyAndStartsOnTheHomeFraming) {
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
        << ::testing::PrintToString(Logged.Texts(engine::LogLevel::Error));
    EXPECT_EQ(StateCamera().ActiveState(), "Home");
    EXPECT_TRUE(Logged.Contains("CameraState: Home IsInstant: True"));
}

TEST_F(AuthoredRigTest, EveryCameraStateHasAFramingOfItsOwn) {
    // Walks the enum by casting 0 to Count - 1, so a state added to it is covered without touching
    // this test and needs a framing of the same name in the shipped rig.
    for (int n = 0; n < EnumNames(CameraState{}).Count(); ++n) {
        const auto state = static_cast<CameraState>(n);
        Events::ChangeCameraState(state);
        const std::string name = engine::EnumName(state);
        EXPECT_EQ(StateCamera().ActiveState(), name);
        ASSERT_NE(StateCamera().LiveChild(), nullptr) << name;
        EXPECT_EQ(StateCamera().LiveChild()->GetGameObject().Name(), name);
    }
}

TEST_F(AuthoredRigTest, PhotoModesFreeCameraIsSwitchedOnOnlyWhileItsStateIsCurrent) {
    engine::GameObject& photo = Rig->Find("Photo")->GetGameObject();
    const engine::Transform& chase = *Rig->Find("HUD");
    ASSERT_FALSE(photo.ActiveSelf()) << "kept off in the rig";
    // The second visit matters because the first ends with the camera moved 40 units up. If the
    // free camera kept its old pose instead of starting again from the chase view, only the second
    // round would notice.
    for (int visit = 0; visit < 2; ++visit) {
        Events::ChangeCameraState(CameraState::Pause);
        Frames(2);
        const engine::Vector3 chasing = chase.Position();
        Events::ChangeCameraState(CameraState::Photo);
        EXPECT_TRUE(photo.ActiveSelf());
        Frames(1);
        EXPECT_LT(glm::distance(photo.GetTransform().Position(), chasing), 1e-2f)
            << "each visit starts from the chase view";
        EXPECT_LT(glm::distance(Shown(), photo.GetTransform().Position()), 1e-3f)
            << "the free camera is shown";
        photo.GetTransform().SetPosition(chase.Position() + engine::Vector3(0.0f, 40.0f, 0.0f)); // flown away
        Events::ChangeCameraState(CameraState::Pause);
        EXPECT_FALSE(photo.ActiveSelf());
    }
    Events::ChangeCameraState(CameraState::HUD);
    EXPECT_FALSE(photo.ActiveSelf());
}

TEST_F(AuthoredRigTest, InARunTheCameraChasesFromBehindAndAboveLookingAhead) {
    Events::ChangeCameraState(CameraState::HUD);
    Seconds(3.0);
    EXPECT_FALSE(StateCamera().IsBlending());
    const engine::Transform& car = Car->GetTransform();
    // Measured in the car's own space, where +z is the way it drives and +y is up, so the limits
    // below hold for whatever heading the car has.
    const engine::Vector3 local = car.InverseTransformPoint(Shown());
    EXPECT_LT(local.z, -4.0f) << "behind";
    EXPECT_GT(local.y, 2.0f) << "above";
    EXPECT_LT(std::abs(local.x), 0.01f) << "centred";
    const engine::Vector3 view = car.InverseTransformDirection(Brain->GetTransform().Forward());
    EXPECT_GT(view.z, 0.9f) << "looking the way the car drives";
    ASSERT_LT(view.y, 0.0f) << "tilted down";
    // Distance along the view ray to the height of the car's origin. From y = 3 with view.y = -0.3
    // it is 10; starting at z = -6 with view.z = 0.95, the ray arrives at z = 3.5, ahead of the
    // car. The assertion above rules out a division by zero.
    const float reachesCarHeight = -local.y / view.y;
    EXPECT_GT(local.z + view.z * reachesCarHeight, 0.0f) << "at the road ahead of the car";
}
