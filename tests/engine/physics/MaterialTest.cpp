/*
 * Checks how the friction of two touching colliders is combined and how the result acts on moving
 * bodies. The first test calls the combining function directly with a table of modes. The other
 * two build a scene with the PhysicsTest fixture, step it with Ticks and judge friction by the
 * speed or the distance a crate ends up with.
 */
#include "PhysicsFixture.h"

#include "engine/physics/PhysicMaterial.h"

using namespace engine;

namespace {

constexpr float kGravity = 9.81f;

struct CombineCase {
    const char* Name;
    PhysicMaterialCombine First;
    PhysicMaterialCombine Second;
    float Expected; // of 0.2 and 0.8
};

// Sets the sliding friction of its collider from FixedUpdate, as the car controller does every tick.
class Grip : public Component {
public:
    std::string_view TypeName() const override { return "Grip"; }
    // The collider is used without a null check, so Grip belongs on an object that already has
    // one, as Crate gives it. A value written straight into the material would last only until the
    // next tick.
    void FixedUpdate() override { GetComponent<Collider>()->Material().DynamicFriction = Friction; }
    float Friction = 0.0f;
};

} // namespace

TEST(PhysicMaterial, CombinesByTheStrongerMode) {
    // The average is (0.2 + 0.8) / 2 = 0.5 and the product 0.2 * 0.8 = 0.16. In the mixed rows the
    // stronger mode stands second, first and second again, so a Combine that just took one side's
    // mode would fail.
    const CombineCase cases[] = {
        {"average", PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
        {"minimum", PhysicMaterialCombine::Minimum, PhysicMaterialCombine::Minimum, 0.2f},
        {"multiply", PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Multiply, 0.16f},
        {"maximum", PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Maximum, 0.8f},
        {"minimum beats average", PhysicMaterialCombine::Average, PhysicMaterialCombine::Minimum, 0.2f},
        {"multiply beats minimum", PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Minimum, 0.16f},
        {"maximum beats all", PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Maximum, 0.8f},
    };
    for (const CombineCase& row : cases) {
        SCOPED_TRACE(row.Name);
        EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, row.First, 0.8f, row.Second), row.Expected);
    }
}

TEST_F(PhysicsTest, FrictionChangedInOneTickActsInTheNextStep) {
    GameObject& ground = Ground();
    PhysicMaterial& road = ground.GetComponent<Collider>()->Material();
    road.DynamicFriction = 1.0f;
    road.FrictionCombine = PhysicMaterialCombine::Multiply; // the crate's own friction then decides
    GameObject& crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    Grip& grip = crate.AddComponent<Grip>();
    Rigidbody& body = BodyOf(crate);
    Ticks(5); // settle onto the road
    body.SetVelocity({5.0f, 0.0f, 0.0f});

    Ticks(10);
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f); // ice: nothing slows it

    grip.Friction = 0.5f;
    // Ten ticks of 0.02 s make 0.2 s, so the crate loses 0.5 * 9.81 * 0.2 = 0.981 and should move
    // at about 4.019.
    Ticks(10);
    // Sliding friction decelerates at mu g.
    EXPECT_NEAR(body.Velocity().x, 5.0f - 0.5f * kGravity * 10 * kStep, 0.02f);
}

TEST_F(PhysicsTest, StaticFrictionHoldsABodyAtRestOnASlope) {
    // A crate on a 20 degree ramp: tan 20 = 0.36, so 0.5 holds it while sliding friction of 0.1 would not.
    GameObject& ramp = StaticBox("Ramp", {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f});
    ramp.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
    for (bool holds : {true, false}) {
        SCOPED_TRACE(holds ? "static friction 0.5" : "static friction 0.1");
        // The point is in the ramp's own space: half the ramp's thickness plus half the crate's
        // height is 1, so the tilted faces just touch at the start.
        GameObject& crate = Crate("Crate", ramp.GetTransform().TransformPoint({0.0f, 1.0f, 0.0f}));
        crate.GetTransform().SetEulerAngles({0.0f, 0.0f, 20.0f});
        PhysicMaterial& material = crate.GetComponent<Collider>()->Material();
        material.StaticFriction = holds ? 0.5f : 0.1f;
        material.DynamicFriction = 0.1f;
        material.FrictionCombine = PhysicMaterialCombine::Minimum;
        const Vector3 start = crate.GetTransform().Position();
        Ticks(100);
        // Comparing with the flag lets one line check both rounds: under 0.05 of movement when
        // held, more when sliding.
        EXPECT_EQ(glm::length(crate.GetTransform().Position() - start) < 0.05f, holds);
        // The next round puts its crate in the same place, so this one has to be gone first.
        TheWorld->DestroyImmediate(crate);
    }
}
