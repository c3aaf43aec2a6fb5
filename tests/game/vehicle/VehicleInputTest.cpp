/*
 * Checks how the two touch controls become steering and the ability button, and how game events
 * switch a car between idle, running and totalled. The input tests raise button events, step
 * frames and read the steering value from the driving controller. The state tests raise game
 * events and look at the controller, the ball and the distance covered. A last test wires up an
 * object without its driving parts and sends it through a whole run.
 */
#include "game/vehicle/VehicleHubSpy.h"
#include "game/vehicle/VehicleTestWorld.h"

#include "game/vehicle/ArcadeVehicleController.h"
#include "game/vehicle/PlayerVehicleIdentifier.h"
#include "game/vehicle/VehicleAbilityController.h"
#include "game/vehicle/VehicleEffectsController.h"
#include "game/vehicle/VehicleInputController.h"
#include "game/vehicle/VehicleStatesController.h"

#include <gmock/gmock.h>

using namespace game;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class VehicleInputTest : public VehicleTestWorld {
protected:
    // The input controller is added through the callback, so it sits on the same object as the
    // driving controller it steers.
    TestCar Car() {
        return BuildCar<ArcadeVehicleController>({0, 0, 0}, [](ArcadeVehicleController& c) {
            c.GetGameObject().AddComponent<VehicleInputController>();
        });
    }
    // The cast holds because Car() builds its cars with an ArcadeVehicleController.
    float Steering(const TestCar& car) {
        return static_cast<ArcadeVehicleController*>(car.Controller)->horizontalInput;
    }

    VehicleHubSpy Spy;
};

} // namespace

// Each step starts from the buttons the last one left held. While both are down the steering is 1,
// whichever came first, and the ability button is reported once on the second press and once on
// the first release. Holding on raises nothing more.
TEST_F(VehicleInputTest, TheTwoControlsSteerAndBothTogetherPressTheAbilityButton) {
    struct Step {
        const char* Action;
        void (*Raise)();
        float Steering;
        std::vector<std::string> Calls;
    };
    const Step steps[] = {
        {"press right", [] { Events::RightButtonDown(true); }, 1, {}},
        {"press left while right is held",
         [] { Events::LeftButtonDown(true); },
         1,
         {"AbilityButtonDown true"}},
        {"hold both", [] {}, 1, {}},
        {"release left", [] { Events::LeftButtonDown(false); }, 1, {"AbilityButtonDown false"}},
        {"release right", [] { Events::RightButtonDown(false); }, 0, {}},
        {"press left", [] { Events::LeftButtonDown(true); }, -1, {}},
        {"press right while left is held",
         [] { Events::RightButtonDown(true); },
         1,
         {"AbilityButtonDown true"}},
        {"release both at once",
         [] {
             // The left release alone would already end the ability press; the right one follows
             // before a frame runs, and still a single "AbilityButtonDown false" is expected.
             Events::LeftButtonDown(false);
             Events::RightButtonDown(false);
         },
         0,
         {"AbilityButtonDown false"}},
    };
    TestCar car = Car();
    Frames(1);
    Spy.Log.clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Action);
        step.Raise();
        Frames(2);
        EXPECT_EQ(Steering(car), step.Steering);
        EXPECT_THAT(Spy.TakeTexts(), ElementsAreArray(step.Calls));
    }
}

// Presses made while the controller is off are lost, not kept for later: after it is switched on
// again the steering stays at 0, even though neither button was released.
TEST_F(VehicleInputTest, AnInactiveInputControllerNoLongerHearsTheControls) {
    TestCar car = Car();
    car.Body->GetComponent<VehicleInputController>()->SetEnabled(false);
    Events::RightButtonDown(true);
    Events::LeftButtonDown(true);
    car.Body->GetComponent<VehicleInputController>()->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Steering(car), 0.0f);
    EXPECT_TRUE(Spy.Log.empty());
}

namespace {

class VehicleStatesTest : public VehicleTestWorld {
protected:
    VehicleHubSpy Spy;
};

// Both conditions are needed, as a car placed during a run has its controller on while its ball is
// still kinematic.
bool Driving(const TestCar& car) {
    return car.Controller->Enabled() && !car.BallBody().IsKinematic();
}

} // namespace

TEST_F(VehicleStatesTest, ANewCarStandsIdleAndTellsTheCameraWhatToFollow) {
    // Set before the car is built, because the state at that moment decides whether the car begins
    // with its controller on.
    State = GameState::None;
    TestCar car = PlayerCar();
    EXPECT_THAT(Spy.Texts(), ElementsAre("ChangeTarget"));
    EXPECT_EQ(car.Body->GetComponent<VehicleStatesController>()->State(), VehicleState::Idle);
    EXPECT_FALSE(car.Controller->Enabled());
    EXPECT_TRUE(car.BallBody().IsKinematic());
    Seconds(1.0);
    EXPECT_NEAR(car.Position().z, 0.0f, 1e-4f) << "an idle car stands where it was placed";
}

TEST_F(VehicleStatesTest, ACarPlacedDuringARunHasItsControllerOnButItsBallStillStanding) {
    State = GameState::Start;
    TestCar car = PlayerCar();
    EXPECT_TRUE(car.Controller->Enabled());
    EXPECT_TRUE(car.BallBody().IsKinematic());
}

// The steps run on one car in this order. The second loss checks that a totalled car stays
// totalled, and the continue that it can run again.
TEST_F(VehicleStatesTest, TheCarDrivesFromTheStartUntilTheLossAndAgainAfterAContinueUntilTheWin) {
    State = GameState::None;
    TestCar car = PlayerCar();
    auto& states = *car.Body->GetComponent<VehicleStatesController>();
    struct Step {
        const char* Event;
        void (*Raise)();
        VehicleState State;
        bool Driving;
    };
    const Step steps[] = {
        {"start", &Events::DoFireGameStart, VehicleState::Running, true},
        {"lose", &Events::DoFireGameLose, VehicleState::Totalled, false},
        {"lose again", &Events::DoFireGameLose, VehicleState::Totalled, false},
        {"continue", &Events::DoFireGameContinueRewarded, VehicleState::Running, true},
        {"win", &Events::DoFireGameWon, VehicleState::Idle, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Event);
        step.Raise();
        EXPECT_EQ(states.State(), step.State);
        EXPECT_EQ(Driving(car), step.Driving);
        const float before = car.Position().z;
        Seconds(0.5);
        // More than 1 unit in half a second counts as driving, so a small settling movement of a
        // stopped car is not mistaken for it.
        EXPECT_EQ(car.Position().z > before + 1.0f, step.Driving);
    }
}

TEST_F(VehicleStatesTest, TheIdentifierAnswersThePlayersTransformWhileActive) {
    EXPECT_EQ(Events::GetPlayerTransform(), nullptr);
    TestCar car = PlayerCar();
    EXPECT_EQ(Events::GetPlayerTransform(), &car.Body->GetTransform());
    // Switching off the root is enough, although the identifier answers with the body's transform.
    // The query then gives null instead of throwing.
    car.Root->SetActive(false);
    EXPECT_EQ(Events::GetPlayerTransform(), nullptr);
}

TEST_F(VehicleStatesTest, AVehicleMissingItsPartsSaysSoAndNeverCrashes) {
    engine::GameObject& car = Create("Broken");
    // The object is off while the parts are added, so they come alive together with the complete,
    // still insufficient, set in place.
    car.SetActive(false);
    car.AddComponent<VehicleInputController>();
    car.AddComponent<VehicleStatesController>();
    car.AddComponent<VehicleAbilityController>();
    car.AddComponent<VehicleEffectsController>();
    car.SetActive(true);
    EXPECT_TRUE(Logged.ContainsError("needs an ArcadeVehicleController on the same object"));
    EXPECT_TRUE(Logged.ContainsError("needs an ArcadeVehicleController with its ball on the same object"));
    EXPECT_TRUE(Logged.ContainsError("the Flip needs m_body and m_collider"));
    EXPECT_TRUE(Logged.ContainsError("needs its driving controller on the same object"));

    // From here on the events only have to pass without a crash, so the order follows a real run:
    // start, both buttons, ability, wreck, loss, continue.
    Events::DoFireGameStart();
    Events::RightButtonDown(true);
    Events::LeftButtonDown(true);
    Events::AbilityButtonDown(true);
    // There is no health controller to bring health down, so the update that marks a wreck is
    // raised directly.
    Events::UpdateHealth(0.0f); // the wreck
    Seconds(1.0);
    Events::DoFireGameLose();
    Events::DoFireGameContinueRewarded();
    Seconds(1.0);
    // This text is the Flip's slow-motion request, so a count of 0 means the ability never
    // started.
    EXPECT_EQ(Spy.Count("ActivateSlomo 1 0.25"), 0) << "no Flip without the parts to flip";
}
