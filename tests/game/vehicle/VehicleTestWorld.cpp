/*
 * Builds the ground and the cars that vehicle tests drive. A car comes about in one of two ways:
 * PlayerCar writes a JSON template to the asset store and instantiates it, while Assemble creates
 * the objects in code and hands them back inactive, so that BuildCar can configure the controller
 * before activating them. Both end in a TestCar, a set of plain pointers to objects owned by the
 * world, which is why a car must not be used after NewWorld or the destructor has reset that
 * world. The constructor registers the component types and subscribes the answer to game state
 * queries, and the destructor takes that subscription back.
 */
#include "game/vehicle/VehicleTestWorld.h"

#include "game/camera/SlomoCameraController.h"
#include "game/core/Events.h"
#include "game/vehicle/VehicleBall.h"
#include "game/vehicle/VehicleTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

namespace {

// Tags every obstacle kind, so the tests can decide which ones hurt.
const char* const kPlayerCar = R"({
  "name": "TestCar",
  "children": [
    {"name": "Body", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.5, 0]},
     "components": [
       {"type": "Rigidbody", "Mass": 10, "AngularDrag": 5, "UseGravity": false},
       {"type": "ArcadeVehicleController", "drivableSurface": ["Default"], "MaxSpeed": 30, "accelaration": 20,
        "rb": "Ball", "carBody": "Body", "frictionCurve": [[0, 0.3], [1, 0.1]], "turnCurve": [[0, 1], [1, 1]],
        "frictionMaterial": {"FrictionCombine": "Minimum"},
        "BodyMesh": "Body/Flip/Mesh", "FrontWheels": ["Body/Flip/Mesh/FrontLeft", "Body/Flip/Mesh/FrontRight"],
        "RearWheels": ["Body/Flip/Mesh/RearLeft", "Body/Flip/Mesh/RearRight"],
        "engineSound": "Body/Engine", "SkidSound": "Body/Skid"},
       {"type": "VehicleInputController"},
       {"type": "VehicleStatesController", "m_cameraTarget": "Body/CameraTarget"},
       {"type": "PlayerVehicleIdentifier"},
       {"type": "VehicleHealthController"},
       {"type": "VehicleEffectsController", "m_explosionPrefab": "Effects/TestExplosion", "m_dustTrail": "Body/Dust",
        "m_whiteSmoke": "Body/Flip/Mesh/White", "m_darkSmoke": "Body/Flip/Mesh/Dark", "m_fireSmoke": "Body/Flip/Mesh/Fire",
        "m_tags": ["Rock", "Building", "Car", "Tree"]},
       {"type": "VehicleAbilityController", "m_body": "Body/Flip", "m_collider": "Ball",
        "m_curve": [[0, 0], [0.5, 1], [1, 0]]}
     ],
     "children": [
       {"name": "CameraTarget", "transform": {"position": [0, 1, -1]}},
       {"name": "Flip", "children": [
         {"name": "Mesh", "children": [
           {"name": "FrontLeft", "children": [{"name": "Spin"}]},
           {"name": "FrontRight", "children": [{"name": "Spin"}]},
           {"name": "RearLeft"},
           {"name": "RearRight"},
           {"name": "White", "active": false, "components": [{"type": "ParticleSystem", "Preset": "SmokeLight"}]},
           {"name": "Dark", "active": false, "components": [{"type": "ParticleSystem", "Preset": "SmokeMedium"}]},
           {"name": "Fire", "active": false, "components": [{"type": "ParticleSystem", "Preset": "Fire"}]}
         ]}
       ]},
       {"name": "SkidMark", "transform": {"position": [0, -0.48, -1]},
        "components": [{"type": "TrailRenderer", "Alignment": "Flat"}, {"type": "ParticleSystem", "PlayOnAwake": false},
                       {"type": "SkidMarks", "carController": "Body"}]},
       {"name": "Dust", "components": [{"type": "ParticleSystem", "Preset": "Dust", "PlayOnAwake": false}]},
       {"name": "Engine", "components": [{"type": "AudioSource", "Loop": true}]},
       {"name": "Skid", "components": [{"type": "AudioSource", "Loop": true}]}
     ]},
    {"name": "Ball", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0.5, 0]},
     "components": [{"type": "Rigidbody", "Mass": 10}, {"type": "SphereCollider", "Radius": 0.5},
                    {"type": "VehicleBall", "Body": "Body"}]}
  ]
})";

// PlayerCar stores this under "Effects/TestExplosion", the path that m_explosionPrefab in the car
// template refers to, so the two strings must change together.
const char* const kExplosion =
    R"({"name": "Explosion", "components": [{"type": "ParticleSystem", "Preset": "Explosion"}]})";

} // namespace

// Finds the parts by path, so the names here have to match those in the template. Each lookup is
// dereferenced at once, which makes the presence of Body, Ball and Body/Flip/Mesh a precondition.
TestCar::TestCar(engine::GameObject& root) : Root(&root) {
    Body = &root.GetTransform().Find("Body")->GetGameObject();
    Ball = &root.GetTransform().Find("Ball")->GetGameObject();
    Mesh = &root.GetTransform().Find("Body/Flip/Mesh")->GetGameObject();
    // The lookup goes by the base class, so the test code needs no knowledge of the concrete
    // driving controller on the body.
    Controller = Body->GetComponent<game::ArcadeVehicleBase>();
}

// Measures the ball, which carries the car, and drops the vertical part: a velocity of (3, -9, 4)
// counts as a speed of 5, so falling or bouncing does not add to it.
float TestCar::GroundSpeed() const {
    const engine::Vector3 v = BallBody().Velocity();
    return glm::length(engine::Vector3(v.x, 0.0f, v.z));
}

// Reads the body and not the ball, whose spin comes from rolling. The physics reports radians, so
// 1 rad/s comes out as about 57.3 degrees per second.
float TestCar::YawRate() const {
    return CarBody().AngularVelocity().y * engine::kRadToDeg;
}

VehicleTestWorld::VehicleTestWorld() {
    engine::RegisterEngineTypes();
    engine::RegisterPhysicsComponents();
    game::RegisterVehicleTypes();
    game::Events::OnGetGameState.Subscribe({this, &VehicleTestWorld::AnswerState});
    // A box 1 high centred at y = -0.5 has its top at y = 0, and it reaches 1000 units from the
    // origin along x and z. Block tags the object with its name, so the tag is put back to
    // "Untagged" here.
    Block("Ground", {0.0f, -0.5f, 0.0f}, {2000.0f, 1.0f, 2000.0f}).SetTag("Untagged");
}

VehicleTestWorld::~VehicleTestWorld() {
    // The world goes first, while the subscription still stands, so a component that asks for the
    // game state during teardown still gets an answer. The handler points at this object and has
    // to be removed before the object is gone.
    TheWorld.reset();
    game::Events::OnGetGameState.Unsubscribe({this, &VehicleTestWorld::AnswerState});
}

TestCar VehicleTestWorld::PlayerCar(engine::Vector3 at) {
    // Both assets are written before the load, because the car template refers to the explosion by
    // path.
    Assets.Write("Vehicles/TestCar", kPlayerCar);
    Assets.Write("Effects/TestExplosion", kExplosion);
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow("Vehicles/TestCar", error);
    EXPECT_TRUE(asset) << error;
    engine::GameObject* root = engine::Instantiate(*asset, nullptr, at, engine::kIdentityRotation);
    EXPECT_TRUE(root);
    return TestCar(*root);
}

void VehicleTestWorld::SlowMotion() {
    engine::GameObject& rig = Create("CameraRig");
    // The rig stays inactive until the controller has its camera, so it does not wake with
    // CM_VirtualCam unset.
    rig.SetActive(false);
    auto& camera = Create("Follow", &rig).AddComponent<engine::VirtualCamera>();
    rig.AddComponent<game::SlomoCameraController>().CM_VirtualCam = &camera;
    rig.SetActive(true);
}

// Destroys the old world before making the new one, so pointers into the old world, including
// those in a TestCar, become invalid. The type registrations and the game state subscription do
// not belong to the world and carry over; the ground has to be laid again.
void VehicleTestWorld::NewWorld() {
    TheWorld.reset();
    TheWorld = std::make_unique<engine::World>();
    Block("Ground", {0.0f, -0.5f, 0.0f}, {2000.0f, 1.0f, 2000.0f}).SetTag("Untagged");
}

void VehicleTestWorld::Ticks(int count) {
    const double start = TheWorld->GetClock().FixedTime;
    // The end is set a hair before the last tick, so that rounding in the summed clock cannot cost
    // an extra frame. With a step of 0.02 and a count of 3 from time 0, the end is 0.059999: the
    // loop runs at 0, 0.02 and 0.04 and stops at 0.06.
    const double end = start + static_cast<double>(count) * TheWorld->GetClock().FixedDeltaTime - 1e-6;
    while (TheWorld->GetClock().FixedTime < end) {
        Frames(1);
    }
}

engine::GameObject& VehicleTestWorld::Block(const std::string& tag, engine::Vector3 center,
                                            engine::Vector3 size) {
    engine::GameObject& block = Create(tag);
    block.SetTag(tag);
    block.GetTransform().SetPosition(center);
    block.AddComponent<engine::BoxCollider>().SetSize(size);
    return block;
}

// Returns the car with its root still inactive; the caller activates it once the controller is
// configured.
TestCar VehicleTestWorld::Assemble(engine::Vector3 at, std::unique_ptr<game::ArcadeVehicleBase> controller) {
    TestCar car;
    car.Root = &Create("Car");
    car.Root->SetActive(false);
    // Raised by the ball's radius so that the ball touches the ground: for a y of 0 the root
    // stands at 0.5.
    car.Root->GetTransform().SetPosition(at + engine::Vector3(0.0f, kBallRadius, 0.0f));

    car.Body = &Create("Body", car.Root);
    car.Body->SetTag("Player");
    auto& body = car.Body->AddComponent<engine::Rigidbody>();
    // The body is carried by the ball, so gravity is left to act on the ball alone.
    body.SetUseGravity(false);
    body.SetMass(10.0f);
    body.SetAngularDrag(5.0f);
    car.Mesh = &Create("Mesh", car.Body);
    // Gives the wheel a "Spin" child, as the front wheels have in the player template. Here the
    // wheels hang directly under the body, not under the mesh.
    auto wheel = [&](const char* name) {
        engine::GameObject& w = Create(name, car.Body);
        Create("Spin", &w);
        return engine::Ref<engine::Transform>(&w.GetTransform());
    };

    car.Ball = &Create("Ball", car.Root);
    car.Ball->SetTag("Player");
    // The drivable surface mask set below holds just "Default", so this layer keeps the car's own
    // ball out of it.
    car.Ball->SetLayer(engine::Layers::NameToLayer("Player"));
    auto& ball = car.Ball->AddComponent<engine::Rigidbody>();
    ball.SetMass(10.0f);
    car.Ball->AddComponent<engine::SphereCollider>().SetRadius(kBallRadius);
    car.Ball->AddComponent<game::VehicleBall>().Body = &body;

    controller->rb = &ball;
    controller->carBody = &body;
    controller->BodyMesh = &car.Mesh->GetTransform();
    controller->FrontWheels = {wheel("FrontLeft"), wheel("FrontRight")};
    controller->RearWheels = {wheel("RearLeft"), wheel("RearRight")};
    controller->engineSound = &Create("Engine", car.Body).AddComponent<engine::AudioSource>();
    controller->SkidSound = &Create("Skid", car.Body).AddComponent<engine::AudioSource>();
    controller->MaxSpeed = kMaxSpeed;
    controller->accelaration = 20.0f;
    controller->turn = 1.0f;
    controller->drivableSurface = engine::Layers::Mask({"Default"});
    // Friction falls in a straight line from 0.6 at 0 to 0.2 at 1, so 0.4 halfway. That is twice
    // the player template's curve, and numbers measured on one car do not carry over to the other.
    controller->frictionCurve = engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 0.2f);
    controller->turnCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    // Ownership passes to the body here and `controller` is empty afterwards, so the fields have
    // to be set above this line.
    car.Controller = static_cast<game::ArcadeVehicleBase*>(&car.Body->AddComponent(std::move(controller)));
    return car;
}
