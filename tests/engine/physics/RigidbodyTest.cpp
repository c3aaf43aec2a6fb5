/*
 * Steps rigid bodies with the fixture's Ticks and compares their velocity and pose with values
 * worked out by hand. These values assume one order within a step: a pending move of a dynamic
 * body is placed, the velocity changes, and the position then advances by the new velocity. A
 * force or move asked for between ticks therefore shows at the next one. Gravity and damping are
 * switched off where they would blur the quantity being measured. Table tests destroy a row's
 * object before the next one takes its place.
 */
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"

#include <cmath>

using namespace engine;

namespace {

// A strength without direction; gravity pulls along -y, so the expected values add the minus sign
// themselves.
constexpr float kGravity = 9.81f;

// Drives a body's pending move from its FixedUpdate, as game code does.
class Mover : public Component {
public:
    std::string_view TypeName() const override { return "Mover"; }
    // Needs a Rigidbody on the same object, since the pointer is dereferenced at once. The factor
    // 0.02 is the step length, which makes Velocity a speed per second: 2 moves the target 0.04
    // per step.
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.MovePosition(body.Position() + Velocity * 0.02f);
    }
    Vector3 Velocity{0.0f};
};

} // namespace

TEST_F(PhysicsTest, FallingSphereLandsOnBoxAndRests) {
    Ground();
    GameObject& ball = Ball("Ball", {0.0f, 3.0f, 0.0f});

    Ticks(10);
    // Free fall integrated once per step (velocity first, then position), and the object follows.
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -kGravity * 10 * kStep, 1e-4f);
    // Step n lowers the ball by n * g * step^2, and 1 + 2 + ... + 10 = 55. With a step of 0.02
    // that is about 0.216, so the ball is still well above the floor.
    EXPECT_NEAR(ball.GetTransform().Position().y, 3.0f - kGravity * kStep * kStep * 55.0f, 1e-4f);

    // This makes three seconds in all. The drop of 2.5 units takes about 0.7, which leaves the
    // rest for settling with the centre one radius above the floor.
    Ticks(140);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(BodyOf(ball).Velocity()), 0.01f);
}

struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float Amount; // each row should change the velocity of a 2 kg body by exactly 1 unit/s in one step
};

// With a step of 0.02 the force is 100, and 100 / 2 kg * 0.02 = 1; the acceleration is 50, and 50
// * 0.02 = 1 without the mass. The impulse gives 2 / 2 = 1. A mass other than 1 is needed here, or
// a mode that treats mass wrongly would still pass.
TEST_F(PhysicsTest, ForceModesAreEquivalentOverOneStep) {
    const ForceCase cases[] = {
        {"force spread over the step", ForceMode::Force, 2.0f / kStep},
        {"acceleration ignores mass", ForceMode::Acceleration, 1.0f / kStep},
        {"impulse divides by mass", ForceMode::Impulse, 2.0f},
        {"velocity change is the change", ForceMode::VelocityChange, 1.0f},
    };
    for (const ForceCase& row : cases) {
        SCOPED_TRACE(row.Name);
        GameObject& ball = Ball(row.Name, {0.0f, 10.0f, 0.0f});
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        body.AddForce({row.Amount, 0.0f, 0.0f}, row.Mode);
        Ticks(1);
        EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
        // The velocity gained in a step already moves the body in that step; with the opposite
        // order x would still be 0.
        EXPECT_NEAR(ball.GetTransform().Position().x, 1.0f * kStep, 1e-6f);
        Ticks(1); // forces last one step only
        EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
        TheWorld->DestroyImmediate(ball);
    }
}

// Repeats the force table with inertia in the place of mass: the torque is 0.2 / 0.02 = 10, and 10
// / 0.2 * 0.02 = 1 radian per second.
TEST_F(PhysicsTest, TorqueModesAreEquivalentOverOneStep) {
    // A solid 2 kg sphere of radius 0.5 has moment of inertia 0.4 m r^2 = 0.2.
    const float inertia = 0.2f;
    const ForceCase cases[] = {
        {"torque spread over the step", ForceMode::Force, inertia / kStep},
        {"angular acceleration ignores inertia", ForceMode::Acceleration, 1.0f / kStep},
        {"angular impulse divides by inertia", ForceMode::Impulse, inertia},
        {"angular velocity change is the change", ForceMode::VelocityChange, 1.0f},
    };
    for (const ForceCase& row : cases) {
        SCOPED_TRACE(row.Name);
        GameObject& ball = Ball(row.Name, {0.0f, 10.0f, 0.0f});
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        // Damping would take away part of the spin within the very step that is measured.
        body.SetAngularDrag(0.0f);
        body.AddTorque({0.0f, row.Amount, 0.0f}, row.Mode);
        Ticks(1);
        EXPECT_NEAR(body.AngularVelocity().y, 1.0f, 1e-4f);
        TheWorld->DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, ForceAtPositionAlsoTurnsTheBody) {
    GameObject& crate = Crate("Crate", {0.0f, 10.0f, 0.0f});
    Rigidbody& body = BodyOf(crate);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    // The point is in world space, half a unit along x from the crate's centre. The offset adds
    // spin but takes nothing from the push, so the 1 kg crate still gains the full 1 unit/s along
    // z.
    body.AddForceAtPosition({0.0f, 0.0f, 1.0f}, {0.5f, 10.0f, 0.0f}, ForceMode::Impulse);
    Ticks(1);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);
    // Torque = arm x impulse = (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0); a 1 kg unit cube has I = 1/6.
    EXPECT_NEAR(body.AngularVelocity().y, -0.5f * 6.0f, 1e-3f);
}

TEST_F(PhysicsTest, RelativeForcesPushAlongTheBodysOwnAxes) {
    GameObject& crate = Crate("Crate", {0.0f, 10.0f, 0.0f});
    crate.GetTransform().SetRotation(Euler(0.0f, 90.0f, 0.0f)); // facing +x
    Rigidbody& body = BodyOf(crate);
    body.SetUseGravity(false);
    // A yaw of 90 degrees carries the body's own z axis onto world x, so 2 along local z must
    // appear as 2 along x. No step has run since the transform was turned, so the push has to
    // follow the new heading.
    body.AddRelativeForce({0.0f, 0.0f, 2.0f}, ForceMode::VelocityChange);
    Ticks(1);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().z, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, MoveRotationTurnsKinematicAndDynamicBodiesAtTheNextStep) {
    GameObject& gate = Crate("Gate", {0.0f, 10.0f, 0.0f});
    BodyOf(gate).SetIsKinematic(true);
    GameObject& crate = Crate("Crate", {5.0f, 10.0f, 0.0f});
    BodyOf(crate).SetUseGravity(false);
    BodyOf(crate).SetAngularDrag(0.0f);
    BodyOf(crate).SetAngularVelocity({0.0f, 1.0f, 0.0f});
    const Quaternion turned = Euler(0.0f, 30.0f, 0.0f);
    BodyOf(gate).MoveRotation(turned);
    BodyOf(crate).MoveRotation(turned);
    EXPECT_NEAR(Angle(gate.GetTransform().Rotation(), turned), 30.0f, 0.01f); // nothing moves before the step
    Ticks(1);
    EXPECT_LT(Angle(gate.GetTransform().Rotation(), turned), 0.01f);
    EXPECT_LT(Angle(BodyOf(gate).Rotation(), turned), 0.01f);
    // The dynamic body is placed, then keeps turning at its own speed for the step.
    EXPECT_NEAR(Angle(crate.GetTransform().Rotation(), turned), kStep * 180.0f / 3.14159265f, 0.01f);
    // Being placed adds no spin. At 1 radian per second the crate goes 0.02 radians, about 1.15
    // degrees, past the target in the step.
    EXPECT_NEAR(BodyOf(crate).AngularVelocity().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, DragDampsEachStepByOneOverOnePlusDragTimesStep) {
    GameObject& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& body = BodyOf(ball);
    body.SetUseGravity(false);
    body.SetDrag(1.0f);
    body.SetAngularDrag(2.0f);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    body.SetAngularVelocity({0.0f, 5.0f, 0.0f});
    Ticks(50);
    // Dividing by 1.02 fifty times leaves about 3.715. Multiplying by 0.98 instead would leave
    // about 3.642, so the tolerance of 1e-3 tells the two kinds of damping apart.
    EXPECT_NEAR(body.Velocity().x, 10.0f / std::pow(1.0f + 1.0f * kStep, 50.0f), 1e-3f);
    EXPECT_NEAR(body.AngularVelocity().y, 5.0f / std::pow(1.0f + 2.0f * kStep, 50.0f), 1e-3f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesWhatItMeets) {
    Ground();
    GameObject& pusher = Crate("Pusher", {-2.0f, 0.5f, 0.0f});
    BodyOf(pusher).SetIsKinematic(true);
    // The body must already be on the object, as Mover looks it up in every FixedUpdate.
    pusher.AddComponent<Mover>().Velocity = {2.0f, 0.0f, 0.0f};
    GameObject& crate = Crate("Crate", {0.0f, 0.5f, 0.0f});

    Ticks(100); // two seconds: the pusher travels 4 units
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-5f); // gravity leaves a kinematic body alone
    // The pusher's front ends at 2 + 0.5 = 2.5, which puts a crate touching it at 3.0. The bound
    // of 2.9 leaves room for a slight overlap.
    EXPECT_GT(crate.GetTransform().Position().x, 2.9f);           // pushed ahead, not passed through
}

TEST_F(PhysicsTest, DynamicMovePositionAndTransformEditsTeleportKeepingVelocity) {
    GameObject& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& body = BodyOf(ball);
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Ticks(1);
    // Editing the transform places the body without a velocity of its own making, so the next step
    // only adds 1 * step to the new x.
    ball.GetTransform().SetPosition({5.0f, 20.0f, 0.0f});
    Ticks(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f + kStep, 1e-5f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 20.0f, 1e-5f);
    body.MovePosition({-3.0f, 1.0f, 0.0f});
    Ticks(1);
    EXPECT_NEAR(ball.GetTransform().Position().x, -3.0f + kStep, 1e-5f);
    // Had the jump from about 5 to -3 been turned into motion, the speed would be around -400; it
    // stays at the 1 set at the start.
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-6f);
}

struct ConstraintCase {
    const char* Name;
    RigidbodyConstraints Frozen;
    Vector3 Push;     // velocity change applied once
    Vector3 Spin;     // angular velocity change applied once
    Vector3 Velocity; // expected after a second, with gravity on
    Vector3 Angular;  // expected after a second
};

// Each row gives a ball one push and one spin, then lets it fall for a second. Frozen axes must
// end at zero even though the push, the spin or gravity acts on them, and the free axes must keep
// their full value.
TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
    // Fifty steps of 0.02 make one second, so this is -9.81.
    const float fall = -kGravity * 50 * kStep;
    const ConstraintCase cases[] = {
        {"nothing frozen", RigidbodyConstraints::None, {1, 0, 0}, {0, 1, 0}, {1, fall, 0}, {0, 1, 0}},
        {"height frozen", RigidbodyConstraints::FreezePositionY, {1, 2, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
        {"all rotation frozen",
         RigidbodyConstraints::FreezeRotation,
         {0, 0, 0},
         {1, 1, 1},
         {0, fall, 0},
         {0, 0, 0}},
        {"rotation about x frozen",
         RigidbodyConstraints::FreezeRotationX,
         {0, 0, 0},
         {1, 1, 0},
         {0, fall, 0},
         {0, 1, 0}},
    };
    for (const ConstraintCase& row : cases) {
        SCOPED_TRACE(row.Name);
        GameObject& ball = Ball(row.Name, {0.0f, 100.0f, 0.0f});
        Rigidbody& body = BodyOf(ball);
        // The expected spin is the one given at the start, which damping would wear down over the
        // fifty steps.
        body.SetAngularDrag(0.0f);
        body.SetConstraints(row.Frozen);
        body.AddForce(row.Push, ForceMode::VelocityChange);
        body.AddTorque(row.Spin, ForceMode::VelocityChange);
        Ticks(50);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(body.Velocity()[axis], row.Velocity[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(body.AngularVelocity()[axis], row.Angular[axis], 1e-3f) << "axis " << axis;
        }
        // Zero velocity at the end could still hide a drift on the way, so the height itself is
        // checked too.
        if (row.Frozen == RigidbodyConstraints::FreezePositionY) {
            EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 100.0f);
        }
        TheWorld->DestroyImmediate(ball);
    }
}

// Both balls are given a spin of 50, above either limit, so the speed left after one step shows
// which limit applied.
TEST_F(PhysicsTest, AngularSpeedIsCappedByTheBodyOrTheDefault) {
    GameObject& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
    GameObject& own = Ball("Own", {5.0f, 10.0f, 0.0f});
    for (GameObject* object : {&ball, &own}) {
        BodyOf(*object).SetUseGravity(false);
        BodyOf(*object).SetAngularDrag(0.0f);
    }
    BodyOf(own).SetMaxAngularVelocity(3.0f);
    BodyOf(ball).SetAngularVelocity({0.0f, 50.0f, 0.0f});
    BodyOf(own).SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Ticks(1);
    EXPECT_NEAR(BodyOf(ball).AngularVelocity().y, 7.0f, 1e-4f); // the settings' default
    EXPECT_NEAR(BodyOf(own).AngularVelocity().y, 3.0f, 1e-4f);

    // Raising the default reaches existing bodies at once, but not one with its own maximum.
    Physics::SetDefaultMaxAngularVelocity(100.0f);
    // The first step cut the spins to 7 and 3, so they are set again to test the new limit.
    BodyOf(ball).SetAngularVelocity({0.0f, 50.0f, 0.0f});
    BodyOf(own).SetAngularVelocity({0.0f, 50.0f, 0.0f});
    Ticks(1);
    EXPECT_NEAR(BodyOf(ball).AngularVelocity().y, 50.0f, 1e-3f);
    EXPECT_NEAR(BodyOf(own).AngularVelocity().y, 3.0f, 1e-4f);
    // A body without its own maximum reports the default currently in force.
    EXPECT_FLOAT_EQ(BodyOf(ball).MaxAngularVelocity(), 100.0f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheBodyOfTheirParent) {
    Ground();
    // A body whose only collider hangs one unit below it, off to the side.
    GameObject& car = Create("Car");
    car.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    GameObject& wheel = Create("Wheel", &car);
    wheel.GetTransform().SetLocalPosition({1.0f, -1.0f, 0.0f});
    wheel.AddComponent<SphereCollider>().SetRadius(0.5f);
    Rigidbody& body = car.AddComponent<Rigidbody>();

    Ticks(150);
    EXPECT_EQ(wheel.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);
    // The wheel rests with its centre at 0.5, and the car is one unit above it. The car stays
    // upright because the centre of mass lies in the wheel, straight above the contact.
    EXPECT_NEAR(car.GetTransform().Position().y, 1.5f, 0.01f);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(body.WorldCenterOfMass().x, 1.0f, 1e-3f); // the centre of mass is the collider's
    EXPECT_NEAR(body.CenterOfMass().y, -1.0f, 1e-4f);

    // A centre of mass set lower than the collider's: the body now hangs the other way round.
    body.SetCenterOfMass({1.0f, -3.0f, 0.0f});
    // The offset is in the body's own space and is read back without a step, so the car has not
    // yet moved in response.
    EXPECT_NEAR(body.WorldCenterOfMass().y, car.GetTransform().Position().y - 3.0f, 1e-3f);
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.CenterOfMass().y, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesFollowFlagChangesAtOnce) {
    GameObject& ball = Ball("Ball", {0.0f, 10.0f, 0.0f});
    Rigidbody& body = BodyOf(ball);
    Ticks(5);
    body.SetIsKinematic(true);
    // Five steps had brought the speed to about -0.98; turning kinematic drops it at once, not at
    // the next step.
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
    Ticks(10);
    const float heldAt = ball.GetTransform().Position().y;
    EXPECT_LT(heldAt, 10.0f);
    Ticks(10);
    EXPECT_EQ(ball.GetTransform().Position().y, heldAt);
    body.SetIsKinematic(false);
    Ticks(1);
    // Exactly one step of gravity, so the fall starts again from rest and the speed from before
    // the switch does not come back.
    EXPECT_NEAR(body.Velocity().y, -kGravity * kStep, 1e-5f);
}

struct FastShot {
    const char* Name;
    bool Sphere;
    CollisionDetectionMode Mode;
    // True if at least one of the 20 shots should get past the wall; the exact number is left
    // open.
    bool SomePassThrough;
};

// At 100 units per second a shot covers 2 units per step, ten times the wall's thickness of 0.2.
// Looking only at the end of each step, the first box would be seen at z = -1 and then at z = 1,
// with nothing in between.
TEST_F(PhysicsTest, FastSmallBodiesDoNotTunnelThroughThinWalls) {
    StaticBox("Wall", {0.0f, 5.0f, 0.0f}, {4.0f, 4.0f, 0.2f});
    const FastShot cases[] = {
        {"a sphere sweeps on its own", true, CollisionDetectionMode::Discrete, false},
        {"a box set to continuous sweeps", false, CollisionDetectionMode::Continuous, false},
        // The control row: without a sweep this wall is thin enough to be missed.
        {"a discrete box misses the wall", false, CollisionDetectionMode::Discrete, true},
    };
    for (const FastShot& row : cases) {
        SCOPED_TRACE(row.Name);
        int through = 0;
        for (int shot = 0; shot < 20; ++shot) {
            // Starting points spread over one step's travel, so some shots end a step right at the wall.
            const Vector3 start{0.0f, 5.0f, -3.0f - 0.1f * static_cast<float>(shot)};
            GameObject& shell =
                row.Sphere ? Ball("Shell", start, 0.1f) : Crate("Shell", start, Vector3(0.2f));
            Rigidbody& body = BodyOf(shell);
            body.SetUseGravity(false);
            body.SetCollisionDetection(row.Mode);
            body.SetVelocity({0.0f, 0.0f, 100.0f});
            // Five steps cover 10 units, enough for the farthest start at z = -4.9 to end beyond
            // the wall if nothing stops it.
            Ticks(5);
            through += shell.GetTransform().Position().z > 0.0f ? 1 : 0;
            TheWorld->DestroyImmediate(shell);
        }
        EXPECT_EQ(through > 0, row.SomePassThrough) << through << " of 20 shots passed the wall";
    }
}
