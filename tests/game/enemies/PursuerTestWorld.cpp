/*
 * Builds the world in which pursuer tests run: it writes a pursuer template, an explosion and two
 * siren tones as test assets, then stands in for the parts of the game that answer events. Place
 * instantiates the template and collects the components that tests look at. Kill events add to a
 * counter, and requests for the player's transform are answered from a marker chosen through
 * AnswerPlayer. Both subscriptions hold a pointer to this object, so the destructor removes them.
 */
#include "game/enemies/PursuerTestWorld.h"

#include "game/core/Events.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/enemies/SirenController.h"
#include "game/vehicle/ArcadeAiVehicleController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

#include <string>

namespace {

// Paths such as "Body/Mesh" start at the template's root, although the components that use them
// sit on Body. Renaming a child therefore means changing these paths too, and Place looks up
// "Body" by name. Body and Ball are siblings with a rigid body each, and the root has none.
const char* const kPursuer = R"({
  "name": "TestPursuer",
  "children": [
    {"name": "Body", "tag": "Enemy", "transform": {"position": [0, 0.5, 0]},
     "components": [
       {"type": "Rigidbody", "Mass": 10, "AngularDrag": 5, "UseGravity": false},
       {"type": "BoxCollider", "Center": [0, 0.3, 0], "Size": [1.8, 1.0, 4.0]},
       {"type": "ArcadeAiVehicleController", "drivableSurface": ["Default"], "MaxSpeed": 30, "accelaration": 20,
        "rb": "Ball", "carBody": "Body", "frictionCurve": [[0, 0.3], [1, 0.1]], "turnCurve": [[0, 0], [1, 1]],
        "frictionMaterial": {"FrictionCombine": "Minimum"}, "BodyMesh": "Body/Mesh",
        "FrontWheels": ["Body/Mesh/FrontLeft", "Body/Mesh/FrontRight"],
        "RearWheels": ["Body/Mesh/RearLeft", "Body/Mesh/RearRight"],
        "engineSound": "Body/Engine", "SkidSound": "Body/Skid"},
       {"type": "ChaseController"},
       {"type": "EnemyEffectsController", "m_pursuer": "", "m_explosionPrefab": "Effects/TestBoom",
        "m_dustTrail": "Body/Dust", "m_tags": ["Player", "Enemy", "Rock"]},
       {"type": "SirenController", "m_red": "Body/Mesh/Red", "m_blue": "Body/Mesh/Blue",
        "m_fastSiren": "Sounds/TestFast", "m_normalSiren": "Sounds/TestNormal", "m_audioSource": "Body/Siren"}
     ],
     "children": [
       {"name": "Mesh", "children": [
         {"name": "FrontLeft", "children": [{"name": "Spin"}]},
         {"name": "FrontRight", "children": [{"name": "Spin"}]},
         {"name": "RearLeft"},
         {"name": "RearRight"},
         {"name": "Red", "transform": {"position": [-0.3, 1.2, 0]},
          "components": [{"type": "SpriteRenderer", "Color": "#FF000000"}]},
         {"name": "Blue", "transform": {"position": [0.3, 1.2, 0]},
          "components": [{"type": "SpriteRenderer", "Color": "#0000FF00"}]}
       ]},
       {"name": "Dust", "components": [{"type": "ParticleSystem", "Preset": "Dust", "PlayOnAwake": false}]},
       {"name": "Engine", "components": [{"type": "AudioSource", "Loop": true}]},
       {"name": "Skid", "components": [{"type": "AudioSource", "Loop": true}]},
       {"name": "Siren", "components": [{"type": "AudioSource"}]}
     ]},
    {"name": "Ball", "tag": "Enemy", "transform": {"position": [0, 0.5, 0]},
     "components": [{"type": "Rigidbody", "Mass": 10}, {"type": "SphereCollider", "Radius": 0.5},
                    {"type": "VehicleBall", "Body": "Body"}]}
  ]
})";

// The "Effect" tag is what Explosions counts, so it has to stay on this object.
const char* const kBoom =
    R"({"name": "Boom", "tag": "Effect", "components": [{"type": "ParticleSystem", "Preset": "Explosion"}]})";

// Splices the pitch into the JSON between two raw strings, so 700 gives "Frequency": 700.
// Different pitches make the normal and fast sirens two distinct clips.
std::string Tone(int hertz) {
    return R"({"Duration": 2.0, "Loop": true, "Layers": [{"Wave": "Sine", "Frequency": )" +
           std::to_string(hertz) + R"(, "Gain": 0.5}]})";
}

} // namespace

engine::Vector3 TestPursuer::Position() const {
    // Read from the body because the root has no rigid body, so its position does not show where
    // the hull has driven.
    return Body->GetTransform().Position();
}

PursuerTestWorld::PursuerTestWorld() {
    Assets.Write("Enemies/TestPursuer", kPursuer);
    Assets.Write("Effects/TestBoom", kBoom);
    Assets.Write("Sounds/TestNormal", Tone(700));
    Assets.Write("Sounds/TestFast", Tone(1100));
    // The destructor must pass the same object and method pair to take this subscription back.
    game::Events::OnUpdateKillCount.Subscribe({this, &PursuerTestWorld::OnUpdateKillCount});
}

PursuerTestWorld::~PursuerTestWorld() {
    game::Events::OnUpdateKillCount.Unsubscribe({this, &PursuerTestWorld::OnUpdateKillCount});
    // Withdraws the player answer if one is active, and does nothing if there is none.
    AnswerPlayer(nullptr);
}

TestPursuer PursuerTestWorld::Place(engine::Vector3 at, float yaw) {
    std::string error;
    engine::AssetPtr asset = engine::Assets::LoadNow("Enemies/TestPursuer", error);
    EXPECT_TRUE(asset) << error;
    TestPursuer pursuer;
    pursuer.Root = engine::Instantiate(*asset, nullptr, at, engine::Euler(0.0f, yaw, 0.0f));
    // The result of Find is dereferenced directly, so the template must keep a child named "Body".
    // The three components below are on that child, not on the root.
    pursuer.Body = &pursuer.Root->GetTransform().Find("Body")->GetGameObject();
    pursuer.Driver = pursuer.Body->GetComponent<game::ArcadeAiVehicleController>();
    pursuer.Effects = pursuer.Body->GetComponent<game::EnemyEffectsController>();
    pursuer.Siren = pursuer.Body->GetComponent<game::SirenController>();
    return pursuer;
}

void PursuerTestWorld::AnswerPlayer(engine::GameObject* player) {
    Player = player;
    // Subscribes or unsubscribes only when the state changes. Going from no marker to A
    // subscribes, from A to B only replaces the pointer, and from B to null unsubscribes;
    // repeating null does nothing.
    if (m_answering != (player != nullptr)) {
        m_answering = player != nullptr;
        game::Events::OnGetPlayerTransform.SetSubscribed({this, &PursuerTestWorld::PlayerTransform},
                                                         m_answering);
    }
}

engine::Transform* PursuerTestWorld::PlayerTransform() {
    // Looks at Player on every call, so a new marker takes effect without subscribing again. The
    // null check matters because derived tests can also set Player directly.
    return Player ? &Player->GetTransform() : nullptr;
}

int PursuerTestWorld::Explosions() const {
    // Counts the effects in the world at this moment, not the number of explosions so far.
    return static_cast<int>(TheWorld->FindGameObjectsWithTag("Effect").size());
}
