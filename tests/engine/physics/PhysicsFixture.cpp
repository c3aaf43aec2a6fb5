/*
 * Sets up the scenes the physics tests share and turns contact hooks into text that a test can
 * compare. The constructor writes the settings asset, so it is in place before a test body runs.
 * The box, ball and crate helpers then add objects to the world, and Ticks moves it on. ContactLog
 * gathers events during those ticks, and Folded shortens them afterwards.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"

namespace {

// Layers 11 and 12 are this fixture's; the rest are the ones every project has.
constexpr const char* kSettings = R"({
  "Gravity": [0, -9.81, 0],
  "DefaultMaxAngularVelocity": 7,
  "Layers": {"0": "Default", "1": "TransparentFX", "2": "Ignore Raycast", "4": "Water", "5": "UI",
             "8": "Player", "9": "Ignore Collision", "11": "Obstacle", "12": "Ghost"},
  "IgnoredCollisions": [["Ignore Collision", "Obstacle"], ["Ghost", "Default"], ["Ghost", "Obstacle"]]
})";

} // namespace

PhysicsTest::PhysicsTest() {
    Assets.Write("Settings/Physics", kSettings);
}

PhysicsTest::~PhysicsTest() {
    // The world belongs to the base class and would otherwise outlive Assets, which is destroyed
    // right after this body. The layer names are shared by the whole process, so they are put back
    // for the next test.
    TheWorld.reset();
    engine::Layers::ResetToDefaults();
}

void PhysicsTest::Ticks(int count) {
    for (int i = 0; i < count; ++i) {
        TheWorld->Tick(kStep);
    }
}

engine::GameObject& PhysicsTest::Ground(const std::string& layer, engine::Vector3 size) {
    // With the default height of 1 the center lies at -0.5, so a crate or ball of default size
    // placed at y = 0.5 just touches the ground.
    engine::GameObject& ground = StaticBox("Ground", {0.0f, -size.y * 0.5f, 0.0f}, size);
    ground.SetLayer(engine::Layers::NameToLayer(layer));
    return ground;
}

engine::GameObject& PhysicsTest::StaticBox(const std::string& name, engine::Vector3 center,
                                           engine::Vector3 size) {
    engine::GameObject& box = Create(name);
    box.GetTransform().SetPosition(center);
    // No Rigidbody is added here, unlike in Ball and Crate, and that is what keeps the box static.
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    return box;
}

engine::GameObject& PhysicsTest::Ball(const std::string& name, engine::Vector3 position, float radius) {
    engine::GameObject& ball = Create(name);
    ball.GetTransform().SetPosition(position);
    ball.AddComponent<engine::SphereCollider>().SetRadius(radius);
    ball.AddComponent<engine::Rigidbody>();
    return ball;
}

engine::GameObject& PhysicsTest::Crate(const std::string& name, engine::Vector3 position,
                                       engine::Vector3 size) {
    engine::GameObject& crate = Create(name);
    crate.GetTransform().SetPosition(position);
    crate.AddComponent<engine::BoxCollider>().SetSize(size);
    crate.AddComponent<engine::Rigidbody>();
    return crate;
}

std::vector<std::string> ContactLog::Folded() const {
    std::vector<std::string> folded;
    int repeats = 0;
    for (size_t i = 0; i < Events.size(); ++i) {
        const bool stay = Events[i].find("Stay") != std::string::npos;
        // Only neighbours that are equal fold, so stays that alternate between two objects remain
        // separate entries.
        if (stay && i + 1 < Events.size() && Events[i + 1] == Events[i]) {
            ++repeats;
            continue;
        }
        // The last stay of a run is written with the count of those skipped before it plus itself:
        // three in a row give x3, a single one x1.
        folded.push_back(stay ? Events[i] + " x" + std::to_string(repeats + 1) : Events[i]);
        repeats = 0;
    }
    return folded;
}

void ContactLog::Note(const char* hook, const engine::Collision& c) {
    Events.push_back(std::string(hook) + " " + c.GameObject->Name());
    // Trigger events add nothing here, so an index into Events matches one in Collisions only
    // while no trigger has been noted.
    Collisions.push_back(c);
}

void ContactLog::Note(const char* hook, engine::Collider& other) {
    Events.push_back(std::string(hook) + " " + other.GetGameObject().Name());
}
