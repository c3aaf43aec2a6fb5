/*
 * Checks which collider pairs the simulation lets touch: by layer, by an ignore set on a single
 * pair, and per collider within a compound body. Each test builds a small scene, runs the world
 * for some ticks and reads where the bodies ended up, held at a known place or gone through. A
 * filter may change between ticks, and the contact log then shows the exit or enter that follows.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

constexpr float kGravity = 9.81f;

struct LayerPair {
    const char* Falling;
    const char* Floor;
    bool Collide;
};

} // namespace

TEST_F(PhysicsTest, TheLayerMatrixDecidesWhichPairsCollide) {
    const LayerPair cases[] = {
        {"Default", "Default", true},
        {"Player", "Obstacle", true},
        {"Ignore Collision", "Obstacle", false}, // listed in the settings
        {"Obstacle", "Ignore Collision", false}, // either way round
        {"Ignore Collision", "Default", true},
        {"Ghost", "Default", false},
    };
    for (const LayerPair& row : cases) {
        SCOPED_TRACE(std::string(row.Falling) + " onto " + row.Floor);
        GameObject& floor = Ground(row.Floor);
        GameObject& ball = Ball("Ball", {0.0f, 2.0f, 0.0f});
        ball.SetLayer(Layers::NameToLayer(row.Falling));
        Ticks(75);
        if (row.Collide) {
            EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.01f);
        } else {
            // Free fall over 75 ticks of 1/50 s covers about 11 units, so a ball that passes the
            // floor is far below this bound.
            EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
        }
        // Both must go before the next row, which builds its own ball and floor in the same place.
        TheWorld->DestroyImmediate(ball);
        TheWorld->DestroyImmediate(floor);
    }
}

TEST_F(PhysicsTest, ALayerChangeTakesEffectAtTheNextStep) {
    Ground("Obstacle");
    GameObject& ball = Ball("Ball", {0.0f, 0.5f, 0.0f});
    ball.SetLayer(Layers::NameToLayer("Player"));
    auto& log = ball.AddComponent<ContactLog>();
    Ticks(25);
    // Starting from rest, the velocity after the next step is gravity alone: -9.81 * 0.02, about
    // -0.196.
    ASSERT_LT(std::abs(BodyOf(ball).Velocity().y), 0.01f); // resting

    ball.SetLayer(Layers::NameToLayer("Ignore Collision"));
    Ticks(1);
    // Nothing holds it any more: one step of free fall.
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -kGravity * kStep, 1e-3f);
    EXPECT_EQ(log.Folded().back(), "CollisionExit Ground");

    // After one step of fall the ball is only about 0.004 lower and still meets the floor, so the
    // restored pair reports a fresh enter at once.
    ball.SetLayer(Layers::NameToLayer("Player"));
    Ticks(1);
    EXPECT_EQ(log.Events.back(), "CollisionEnter Ground");
}

TEST_F(PhysicsTest, IgnoreCollisionSeparatesOnePairOnly) {
    GameObject& floor = Ground();
    GameObject& ghost = Ball("Ghost", {0.0f, 0.5f, 0.0f});
    GameObject& solid = Ball("Solid", {3.0f, 0.5f, 0.0f});
    Ticks(10);

    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *floor.GetComponent<Collider>());
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*floor.GetComponent<Collider>(), *ghost.GetComponent<Collider>()));
    Ticks(50);
    EXPECT_LT(ghost.GetTransform().Position().y, -2.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.01f);

    Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *floor.GetComponent<Collider>(), false);
    EXPECT_FALSE(
        Physics::GetIgnoreCollision(*ghost.GetComponent<Collider>(), *floor.GetComponent<Collider>()));
}

TEST_F(PhysicsTest, IgnoredPairsStayIgnoredByContinuousSweeps) {
    GameObject& wall = StaticBox("Wall", {0.0f, 5.0f, 0.0f}, {4.0f, 4.0f, 0.2f});
    // Shots that stop at the wall when the pair is not ignored.
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "ignored" : "not ignored");
        GameObject& shell = Ball("Shell", {0.0f, 5.0f, -3.0f}, 0.1f);
        BodyOf(shell).SetUseGravity(false);
        // At 1/50 s per step this is 2 units a step: z goes -3, -1, 1 and never ends a step inside
        // the 0.2 thick wall, so only a sweep between those positions can stop the shell.
        BodyOf(shell).SetVelocity({0.0f, 0.0f, 100.0f});
        Physics::IgnoreCollision(*shell.GetComponent<Collider>(), *wall.GetComponent<Collider>(), ignored);
        Ticks(5);
        EXPECT_EQ(shell.GetTransform().Position().z > 0.0f, ignored);
        TheWorld->DestroyImmediate(shell);
    }
}

TEST_F(PhysicsTest, EachColliderOfABodyIsFilteredByItsOwnLayer) {
    Ground("Obstacle");
    // A body with a low collider on a layer that passes through the floor and a higher one that does not.
    GameObject& car = Create("Car");
    car.GetTransform().SetPosition({0.0f, 4.0f, 0.0f});
    GameObject& skid = Create("Skid", &car);
    skid.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    skid.SetLayer(Layers::NameToLayer("Ignore Collision"));
    // If this box collided, its underside would hold the car at y = 1.25. The other box is centred
    // on the car with half height 0.25, which gives the expected 0.25.
    skid.AddComponent<BoxCollider>().SetSize({2.0f, 0.5f, 2.0f});
    GameObject& body = Create("Body", &car);
    body.AddComponent<BoxCollider>().SetSize({2.0f, 0.5f, 2.0f});
    Rigidbody& rigidbody = car.AddComponent<Rigidbody>();
    rigidbody.SetConstraints(RigidbodyConstraints::FreezeRotation);

    Ticks(150);
    // The body box rests on the floor; the skid box hangs through it.
    EXPECT_NEAR(car.GetTransform().Position().y, 0.25f, 0.01f);
}
