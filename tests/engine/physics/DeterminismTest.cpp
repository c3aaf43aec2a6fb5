/*
 * Runs the same simulation twice, each time in a fresh world, and requires the final states to
 * match bit for bit. Each body's position feeds back into the force on it, so one differing bit
 * early on tends to spread through the pile.
 */
#include "PhysicsFixture.h"

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"

#include <cstring>
#include <memory>

using namespace engine;

namespace {

// Pushes its body around with forces that depend on where it is, so any drift grows.
class Shover : public Component {
public:
    std::string_view TypeName() const override { return "Shover"; }
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        const Vector3 at = body.Position();
        // Pulls x towards 0 and z towards 5, which crowds the bodies together and keeps them in
        // contact.
        body.AddForce({-at.x * 3.0f, 0.0f, 5.0f - at.z});
        body.AddTorque({0.0f, at.x, 0.0f});
    }
};

struct Snapshot {
    std::vector<float> Values;
    bool operator==(const Snapshot& other) const {
        // The sizes are compared first so that memcmp stays within both buffers. Comparing bytes
        // is stricter than comparing floats: 0.0 and -0.0 differ here.
        return Values.size() == other.Values.size() &&
               std::memcmp(Values.data(), other.Values.data(), Values.size() * sizeof(float)) == 0;
    }
};

// A pile of mixed bodies on a floor, simulated for four seconds in a world of its own.
Snapshot Simulate() {
    World world;
    GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({30.0f, 1.0f, 30.0f});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& object = world.CreateGameObject("Body");
        // Three columns 0.3 apart, one for each shape, with each body 1 unit higher than the one
        // before.
        object.GetTransform().SetPosition(
            {0.3f * static_cast<float>(i % 3), 1.0f + static_cast<float>(i), 0.2f});
        switch (i % 3) {
        case 0:
            object.AddComponent<SphereCollider>();
            break;
        case 1:
            object.AddComponent<BoxCollider>();
            break;
        default:
            object.AddComponent<CapsuleCollider>();
            break;
        }
        object.AddComponent<Rigidbody>();
        object.AddComponent<Shover>();
        bodies.push_back(object.GetComponent<Rigidbody>());
    }
    for (int tick = 0; tick < 200; ++tick) {
        world.Tick(0.02f);
    }
    Snapshot snapshot;
    for (Rigidbody* body : bodies) {
        const Vector3 p = body->Position();
        const Quaternion q = body->Rotation();
        const Vector3 v = body->Velocity();
        const Vector3 w = body->AngularVelocity();
        snapshot.Values.insert(snapshot.Values.end(),
                               {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z});
    }
    return snapshot;
}

} // namespace

TEST_F(PhysicsTest, TheSameInputsGiveBitIdenticalRuns) {
    const Snapshot first = Simulate();
    const Snapshot second = Simulate();
    EXPECT_TRUE(first == second);
    // The runs did something: bodies moved off their starting column and piled up.
    ASSERT_EQ(first.Values.size(), 12u * 13u);
    // Index 2 is the first body's z, which started at 0.2.
    EXPECT_GT(std::abs(first.Values[2] - 0.2f), 0.5f);
}
