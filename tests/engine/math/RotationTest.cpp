/*
 * Checks the quaternion helpers by what they do to vectors and by the angles they report. Angles
 * are in degrees, with x as pitch, y as yaw and z as roll, and forward is +z. Since q and -q turn
 * vectors alike, results are mostly compared with SameRotation; exact equality is kept for places
 * where the target itself must come back. Conversions are tested in both directions, including
 * straight up and down, where the angles are no longer unique. The remaining tests cover building
 * rotations from directions, interpolating, stepping, measuring and inverting.
 */
#include "engine/math/Rotation.h"

#include "engine/math/MathExpect.h"
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

using test::SameRotation;
using test::Show;
using test::VectorNear;

const Vector3 kRight{1.0f, 0.0f, 0.0f};
const Vector3 kUp{0.0f, 1.0f, 0.0f};
const Vector3 kForward{0.0f, 0.0f, 1.0f};

struct TurnCase {
    Vector3 Degrees;
    Vector3 Input;
    Vector3 Expected;
};

// Each combined case gives a different answer if the three turns are applied in another order.
TEST(EulerTest, AppliesRollThenPitchThenYaw) {
    // In the case {90, 0, 90}, roll takes right to up and pitch then takes up to forward. With
    // pitch first, right would be left alone and roll would end at up.
    const TurnCase cases[] = {
        {{0, 90, 0}, kForward, kRight},  // yaw right: a right turn seen from above
        {{90, 0, 0}, kForward, -kUp},    // positive pitch tips the nose down
        {{0, 0, 90}, kRight, kUp},       // positive roll lifts the right side
        {{90, 90, 0}, kForward, -kUp},   // pitch before yaw
        {{0, 90, 90}, kRight, kUp},      // roll before yaw
        {{90, 0, 90}, kRight, kForward}, // roll before pitch
        {{0, -90, 0}, kForward, -kRight},
        {{0, 180, 0}, kRight, -kRight},
        {{45, 0, 0}, kUp, {0, 0.70710678f, 0.70710678f}},
    };
    for (const TurnCase& c : cases) {
        EXPECT_TRUE(VectorNear(Euler(c.Degrees) * c.Input, c.Expected)) << "Euler" << Show(c.Degrees);
    }
}

TEST(EulerTest, AnglesComeBackFromTheQuaternion) {
    // Every pitch here lies less than 90 degrees from level, which keeps the angles unique, so
    // they can be compared one by one.
    const Vector3 cases[] = {
        {0, 0, 0},           {10, 20, 30}, {45, 180, 270}, {300, 359, 1},   {80, 123, 321},
        {359.5f, 0.5f, 180}, {0, 270, 0},  {89, 10, 350},  {271, 200, 100}, {0.01f, 0, 359.99f},
    };
    for (const Vector3& degrees : cases) {
        const Vector3 back = EulerAngles(Euler(degrees));
        for (int axis = 0; axis < 3; ++axis) {
            // DeltaAngle compares around the circle, so 359.99 and 0 count as close and not as a
            // whole turn apart.
            EXPECT_NEAR(DeltaAngle(back[axis], degrees[axis]), 0.0f, 2e-3f)
                << "Euler" << Show(degrees) << " came back as " << Show(back);
        }
    }
}

TEST(EulerTest, AnglesAreWrappedIntoOneTurn) {
    const struct {
        Vector3 Degrees;
        Vector3 Expected;
    } cases[] = {
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},
        {{0, -0.0f, 0}, {0, 0, 0}},
        // Past the vertical the same rotation is reported with pitch back in range.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const auto& c : cases) {
        const Vector3 back = EulerAngles(Euler(c.Degrees));
        EXPECT_TRUE(VectorNear(back, c.Expected, 2e-3f)) << "Euler" << Show(c.Degrees);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            // The range is half open: a full turn must be reported as 0, not as 360, even when
            // rounding brings a tiny negative angle close to it.
            EXPECT_LT(back[axis], 360.0f);
        }
    }
}

TEST(EulerTest, AnyRotationSurvivesTheRoundTripIncludingGimbalLock) {
    const Vector3 cases[] = {{90, 30, 0},     {90, 30, 20}, {270, 45, 10},    {-90, 0, 60}, {89.999f, 10, 20},
                             {150, 200, 250}, {200, 10, 5}, {89.9f, 300, 40}, {0, 0, 0}};
    for (const Vector3& degrees : cases) {
        const Quaternion q = Euler(degrees);
        // Rotations are compared here and not angles, because at or past the vertical different
        // angles can describe the same rotation.
        EXPECT_TRUE(SameRotation(Euler(EulerAngles(q)), q, 1e-4f)) << "Euler" << Show(degrees);
    }
}

TEST(EulerTest, GimbalLockPutsTheWholeTurnInYaw) {
    // Pitched straight down, yaw 30 and roll 20 turn about the same line: only yaw - roll is defined.
    const Vector3 back = EulerAngles(Euler(90, 30, 20));
    // With all the turn in yaw, roll is reported as 0 and yaw as 30 - 20 = 10.
    EXPECT_TRUE(VectorNear(back, {90, 10, 0}, 1e-3f)) << Show(back);
}

TEST(AngleAxisTest, TurnsAboutTheAxisWhateverItsLength) {
    EXPECT_TRUE(VectorNear(AngleAxis(90, {0, 5, 0}) * kForward, kRight));
    EXPECT_TRUE(VectorNear(AngleAxis(-90, kRight) * kForward, kUp));
    EXPECT_TRUE(SameRotation(AngleAxis(37, {1, 2, 3}), AngleAxis(37, {2, 4, 6})));
    // A zero axis names no direction to turn about, so the result is no rotation, not NaN.
    EXPECT_TRUE(SameRotation(AngleAxis(90, {0, 0, 0}), kIdentityRotation));
}

TEST(LookRotationTest, PointsForwardAndKeepsUpUpward) {
    const struct {
        Vector3 Forward;
        Vector3 Up;
    } cases[] = {
        {kRight, kUp},     {-kForward, kUp},   {{1, 1, 0}, kUp},
        {{3, -2, 5}, kUp}, {kForward, kRight}, {{0, 0, 7}, kUp},
    };
    // Forward is met exactly and Up only as closely as possible. For (1, 1, 0) the resulting up
    // cannot equal the requested one, so the checks ask for a level right side and an up on the
    // correct side.
    for (const auto& c : cases) {
        const Quaternion q = LookRotation(c.Forward, c.Up);
        const Vector3 up = q * kUp;
        EXPECT_TRUE(VectorNear(q * kForward, Normalized(c.Forward))) << "forward " << Show(c.Forward);
        EXPECT_NEAR(glm::dot(q * kRight, c.Up), 0.0f, 1e-5f) << "right must be level for " << Show(c.Forward);
        EXPECT_GT(glm::dot(up, c.Up), 0.0f) << "up turned over for " << Show(c.Forward);
        EXPECT_NEAR(glm::dot(up, q * kForward), 0.0f, 1e-5f);
    }
}

TEST(LookRotationTest, RightIsCrossOfUpAndForward) {
    // Looking along +x, the right-hand side is -z.
    EXPECT_TRUE(VectorNear(LookRotation(kRight) * kRight, -kForward));
    EXPECT_TRUE(SameRotation(LookRotation(kRight), Euler(0, 90, 0)));
    // This direction points 45 degrees below the horizon, and positive pitch tips the nose down.
    EXPECT_TRUE(SameRotation(LookRotation({0, -1, 1}), Euler(45, 0, 0)));
}

TEST(LookRotationTest, DegenerateInputs) {
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), kIdentityRotation));
    // Forward is parallel to the default up, so their cross product is zero and gives no right
    // side. The turn about the line of sight is then free, and only the forward direction and unit
    // length are checked.
    const Quaternion alongUp = LookRotation({0, 3, 0});
    EXPECT_TRUE(VectorNear(alongUp * kForward, kUp));
    EXPECT_NEAR(glm::length(alongUp), 1.0f, 1e-6f);
}

TEST(FromToRotationTest, TakesOneDirectionOntoTheOther) {
    // Opposite directions are the hard cases: their cross product is zero, and any axis
    // perpendicular to them gives a valid half turn. The checks therefore do not ask which axis
    // was used.
    const struct {
        Vector3 From;
        Vector3 To;
    } cases[] = {
        {kForward, kRight},    {kRight, kUp}, {{1, 2, 3}, {-3, 1, 0.5f}}, {{0, 0, 2}, {0, 0, 9}},
        {kForward, -kForward}, {kUp, -kUp},   {kRight, -kRight},          {{1, 2, 3}, {-1, -2, -3}},
    };
    for (const auto& c : cases) {
        const Quaternion q = FromToRotation(c.From, c.To);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * Normalized(c.From), Normalized(c.To)))
            << Show(c.From) << " -> " << Show(c.To);
        // Angle is used for two rotations and for two vectors. Equal results mean that q adds no
        // twist beyond the turn that is needed.
        EXPECT_NEAR(Angle(kIdentityRotation, q), Angle(c.From, c.To), 1e-3f) << "not the shortest turn";
    }
}

TEST(FromToRotationTest, ZeroVectorGivesIdentity) {
    EXPECT_TRUE(SameRotation(FromToRotation({0, 0, 0}, kRight), kIdentityRotation));
    EXPECT_TRUE(SameRotation(FromToRotation(kRight, {0, 0, 0}), kIdentityRotation));
}

TEST(SlerpTest, InterpolatesAlongTheShorterArcAndClamps) {
    const Quaternion a = kIdentityRotation;
    const Quaternion b = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.25f), Euler(0, 22.5f, 0)));
    // The negated quaternion is the same rotation but lies on the far side. Without flipping its
    // sign, the halfway point would be a yaw of -135.
    EXPECT_TRUE(SameRotation(Slerp(a, -b, 0.5f), Euler(0, 45, 0))) << "took the long way round";
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Slerp(a, b, -1.0f), a));
    // Unclamped factors continue at the same rate: twice 90 is 180, and minus half of it is -45.
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2.0f), Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, -0.5f), Euler(0, -45, 0)));
    // Equal inputs have no angle between them, and dividing by its sine would give NaN.
    EXPECT_TRUE(SameRotation(Slerp(b, b, 0.3f), b));
}

TEST(RotateTowardsTest, StepsByAtMostTheLimitAndLandsExactly) {
    const Quaternion target = Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentityRotation, target, 30.0f), Euler(0, 30, 0)));
    // When the limit covers what is left, the target itself is returned, not a value close to it.
    // The loop below relies on this, as it ends on exact equality.
    EXPECT_EQ(RotateTowards(kIdentityRotation, target, 120.0f), target);
    EXPECT_EQ(RotateTowards(target, target, 5.0f), target);

    Quaternion q = Euler(10, 200, 30);
    int steps = 0;
    // A turn is at most 180 degrees, so steps of 7 need no more than 26 rounds; the bound of 100
    // keeps a failure from looping forever.
    for (; q != target && steps < 100; ++steps) {
        const float before = Angle(q, target);
        q = RotateTowards(q, target, 7.0f);
        // Each step closes the gap by 7 degrees, or by whatever remains on the last one.
        EXPECT_NEAR(before - Angle(q, target), std::min(7.0f, before), 1e-2f);
    }
    EXPECT_EQ(q, target);
    EXPECT_GT(steps, 1);
}

TEST(QuaternionAngleTest, MeasuresTheTurnBetweenRotations) {
    // Yaws of 10 and 350 are 20 apart across the wrap. The 0.01 case guards small turns: the
    // cosine of half that angle rounds to 1 in a float, so a plain arccosine would report 0.
    const struct {
        Quaternion A;
        Quaternion B;
        float Expected;
    } cases[] = {
        {kIdentityRotation, Euler(0, 90, 0), 90},       {Euler(0, 10, 0), Euler(0, 350, 0), 20},
        {Euler(0, 90, 0), -Euler(0, 90, 0), 0},         {kIdentityRotation, Euler(0, 180, 0), 180},
        {kIdentityRotation, Euler(0.01f, 0, 0), 0.01f}, {Euler(30, 0, 0), Euler(30, 0, 0), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Angle(c.A, c.B), c.Expected, 1e-3f);
    }
}

TEST(InverseTest, UndoesTheRotation) {
    const Quaternion q = Euler(20, 130, -40);
    const Vector3 v{1, 2, 3};
    // The vector has three different components, so an inverse that is wrong about any axis would
    // not bring it back.
    EXPECT_TRUE(VectorNear(Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * Inverse(q), kIdentityRotation));
}

} // namespace
} // namespace engine
