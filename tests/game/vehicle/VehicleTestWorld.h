#pragma once

#include "game/core/GameTestWorld.h"

#include "game/data/Enums.h"
#include "game/vehicle/ArcadeVehicleBase.h"

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"

#include <memory>
#include <string>

// A small car put together the way the vehicle templates are: a container holding the body (which
// carries the driving controller) and the rolling ball that carries the body.
struct TestCar {
    TestCar() = default;
    // The parts of an instantiated player template.
    explicit TestCar(engine::GameObject& root);

    engine::GameObject* Root = nullptr;
    engine::GameObject* Body = nullptr;
    engine::GameObject* Ball = nullptr;
    engine::GameObject* Mesh = nullptr;
    game::ArcadeVehicleBase* Controller = nullptr;

    engine::Rigidbody& BallBody() const { return *Ball->GetComponent<engine::Rigidbody>(); }
    engine::Rigidbody& CarBody() const { return *Body->GetComponent<engine::Rigidbody>(); }
    engine::Vector3 Position() const { return Body->GetTransform().Position(); }
    // Units per second along the ground.
    float GroundSpeed() const;
    // Degrees per second about world up, positive turning right.
    float YawRate() const;
};

// Drives the shared model with inputs the test sets, and runs the same frame work as the real controllers.
class ScriptedDriver : public game::ArcadeVehicleBase {
public:
    float Steering = 0.0f;
    float Throttle = 0.0f;
    float Brake = 0.0f;
    float Roll = 0.0f;

    std::string_view TypeName() const override { return "ScriptedDriver"; }
    float SteeringInput() const override { return Steering; }
    float ThrottleInput() const override { return Throttle; }
    float BrakeInput() const override { return Brake; }
    void Update() override {
        if (Ready()) {
            Visuals();
            AudioManager();
        }
    }

protected:
    float BodyRoll() const override { return Roll; }
};

// A headless game world with flat ground (its top at y = 0, on the "Default" layer) and the vehicle's
// types registered, answering the game state that the test sets.
class VehicleTestWorld : public GameTestWorld {
protected:
    static constexpr float kMaxSpeed = 30.0f;
    static constexpr float kBallRadius = 0.5f;

    VehicleTestWorld();
    ~VehicleTestWorld() override;

    // The car stands at `at` with its ball on the ground, tuned as the fixture's templates are.
    // `configure` runs on the controller before the car wakes.
    template <class Controller, class Configure> TestCar BuildCar(engine::Vector3 at, Configure configure) {
        TestCar car = Assemble(at, std::make_unique<Controller>());
        configure(static_cast<Controller&>(*car.Controller));
        car.Root->SetActive(true);
        return car;
    }
    template <class Controller> TestCar BuildCar(engine::Vector3 at = {0.0f, 0.0f, 0.0f}) {
        return BuildCar<Controller>(at, [](Controller&) {});
    }

    // The player's whole car as a template builds it, standing at `at`: driving controller, input, states,
    // identifier, health, effects (with three smoke stages, dust and a "Effects/TestExplosion"
    // explosion) and the Flip.
    TestCar PlayerCar(engine::Vector3 at = {0.0f, 0.0f, 0.0f});

    // A camera rig whose slow-motion controller plays the slow-motion requests.
    void SlowMotion();

    // Exactly `count` physics ticks, in whole frames.
    void Ticks(int count);
    // A static box collider with its centre at `center`, tagged and named `tag`.
    engine::GameObject& Block(const std::string& tag, engine::Vector3 center, engine::Vector3 size);
    // Starts over in a fresh world with the same ground.
    void NewWorld();

    game::GameState State = game::GameState::Start;

private:
    TestCar Assemble(engine::Vector3 at, std::unique_ptr<game::ArcadeVehicleBase> controller);
    game::GameState AnswerState() { return State; }
};
