/*
 * Checks scalar and vector helpers against results worked out by hand. Most functions run through
 * inputs with known answers, while MoveTowards and SmoothDamp are fed their own output step after
 * step, so that the path is checked and not just its end. SmoothDamp also updates a velocity
 * passed by reference, which the caller has to keep from one call to the next. Zero vectors, equal
 * ends and a zero length have set results too.
 */
#include "engine/math/VectorMath.h"

#include "engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::Show;
using test::VectorNear;

// The signs of the angles below follow from these axes: kForward cross kRight is (0, 1, 0), which
// is kUp, so turning from forward to right about up is positive.
const Vector3 kRight{1.0f, 0.0f, 0.0f};
const Vector3 kUp{0.0f, 1.0f, 0.0f};
const Vector3 kForward{0.0f, 0.0f, 1.0f};

TEST(VectorAngleTest, UnsignedAngleInDegrees) {
    const struct {
        Vector3 From;
        Vector3 To;
        // Degrees. A zero vector has no direction and gives 0. The last row is about 0.001
        // radians: a cosine that close to 1 moves in float steps of about 6e-8, some 0.003 degrees
        // here, so an angle taken from a float cosine alone could miss the 1e-4 tolerance.
        float Expected;
    } cases[] = {
        {kForward, kRight, 90}, {kForward, -kForward, 180}, {kForward, {1, 0, 1}, 45},
        {kRight, {2, 0, 0}, 0}, {{0, 0, 0}, kRight, 0},     {{1, 0, 0}, {1, 0.001f, 0}, 0.0572958f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Angle(c.From, c.To), c.Expected, 1e-4f) << Show(c.From) << " to " << Show(c.To);
    }
}

TEST(VectorAngleTest, SignedAngleIsPositiveForARightTurn) {
    const struct {
        Vector3 From;
        Vector3 To;
        // Settles the sign but not the size: (0, 1, 1) is not perpendicular to the turn from
        // forward to right, and the answer is still 90. Opposite vectors have a zero cross
        // product, and the result has to be +180.
        Vector3 Axis;
        float Expected;
    } cases[] = {
        {kForward, kRight, kUp, 90},     {kRight, kForward, kUp, -90},     {kForward, -kRight, kUp, -90},
        {kForward, kRight, -kUp, -90},   {kForward, {1, 0, -1}, kUp, 135}, {kForward, kRight, {0, 1, 1}, 90},
        {kForward, -kForward, kUp, 180},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SignedAngle(c.From, c.To, c.Axis), c.Expected, 1e-4f)
            << Show(c.From) << " to " << Show(c.To) << " about " << Show(c.Axis);
    }
}

TEST(ProjectionTest, ProjectsOnPlanesAndNormals) {
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(VectorNear(ProjectOnPlane(v, kUp), {1, 0, 3}));
    EXPECT_TRUE(VectorNear(ProjectOnPlane(v, {0, 5, 0}), {1, 0, 3}));
    // The normal need not have unit length. Here the dot product is 3 and the squared length 2, so
    // 1.5 * (1, 1, 0) is taken off (1, 2, 3). Project returns that removed part. A zero normal
    // removes nothing.
    EXPECT_TRUE(VectorNear(ProjectOnPlane(v, {1, 1, 0}), {-0.5f, 0.5f, 3}));
    EXPECT_TRUE(VectorNear(ProjectOnPlane(v, {0, 0, 0}), v));
    EXPECT_TRUE(VectorNear(Project(v, {0, 2, 0}), {0, 2, 0}));
    EXPECT_TRUE(VectorNear(Project(v, {1, 1, 0}), {1.5f, 1.5f, 0}));
    EXPECT_TRUE(VectorNear(Project(v, {0, 0, 0}), {0, 0, 0}));
}

TEST(MoveTowardsTest, VectorStepsByTheLimitAndNeverOvershoots) {
    const Vector3 start{0, 0, 0};
    // Length 1, so steps of 0.3 reach 0.3, 0.6, 0.9 and then 1.0. The last step is cut short and
    // has to return the target exactly.
    const Vector3 target{0.6f, 0.0f, 0.8f};
    Vector3 position = start;
    for (int step = 1; step <= 4; ++step) {
        position = MoveTowards(position, target, 0.3f);
        EXPECT_NEAR(Distance(start, position), std::min(0.3f * static_cast<float>(step), 1.0f), 1e-5f);
        EXPECT_GE(glm::dot(target - position, target - start), 0.0f) << "passed the target";
    }
    EXPECT_EQ(position, target);
    EXPECT_EQ(MoveTowards(target, target, 0.0f), target);
}

TEST(MoveTowardsTest, ScalarStepsByTheLimitAndNeverOvershoots) {
    const struct {
        float Current, Target, MaxDelta, Expected;
    } cases[] = {
        {0, 10, 3, 3}, {0, -10, 3, -3}, {9, 10, 3, 10}, {-9, -10, 3, -10}, {5, 5, 1, 5}, {2, 4, 2, 4},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MoveTowards(c.Current, c.Target, c.MaxDelta), c.Expected)
            << c.Current << " towards " << c.Target << " by " << c.MaxDelta;
    }
}

TEST(ScalarMathTest, LerpClampAndInverseLerp) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, -1), 0);
    EXPECT_TRUE(VectorNear(Lerp(Vector3{0, 0, 0}, Vector3{2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(VectorNear(Lerp(Vector3{0, 0, 0}, Vector3{2, 4, 6}, 3.0f), {2, 4, 6}));
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25. Equal ends give 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 9), 1);
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 2), 0);
    EXPECT_FLOAT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Clamp(1, 0, 3), 1);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0);
}

TEST(ScalarMathTest, AnglesWrapTheShortWayRound) {
    const struct {
        // Halfway is A plus half of Delta and is not wrapped back: 350 to 10 gives 350 + 10 = 360,
        // and 720 to 45 gives 742.5. A half turn from 0 to 180 counts as +180.
        float A, B, Delta, Halfway;
    } cases[] = {
        {10, 30, 20, 20},       {350, 10, 20, 360},    {10, 350, -20, 0},   {0, 180, 180, 90},
        {-170, 170, -20, -180}, {720, 45, 45, 742.5f}, {0, 190, -170, -85},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.A, c.B), c.Delta, 1e-4f) << c.A << " to " << c.B;
        EXPECT_NEAR(LerpAngle(c.A, c.B, 0.5f), c.Halfway, 1e-4f) << c.A << " to " << c.B;
    }
    EXPECT_NEAR(LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);
}

TEST(ScalarMathTest, RepeatWrapsIntoTheLength) {
    const struct {
        // Results stay below Length. For -1e-9 in 360, adding the length rounds to 360 itself in
        // float, so that row has to come out as 0. A zero length gives 0.
        float T, Length, Expected;
    } cases[] = {{7, 5, 2}, {-1, 5, 4}, {5, 5, 0}, {0, 5, 0}, {12.5f, 2.5f, 0}, {-1e-9f, 360, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Repeat(c.T, c.Length), c.Expected, 1e-5f) << c.T << " in " << c.Length;
    }
}

TEST(SmoothDampTest, ConvergesWithoutOvershooting) {
    float position = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(next, position) << "turned back at frame " << frame;
        ASSERT_LE(next, 10.0f) << "overshot at frame " << frame;
        position = next;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(SmoothDampTest, ReachesAboutHalfWayInOneSmoothTimeConstant) {
    // A critically damped spring with omega = 2 / smoothTime covers 1 - 3 e^-2, about 59%, in smoothTime.
    float position = 0.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        position = SmoothDamp(position, 1.0f, velocity, 1.0f, 1.0f / 60.0f);
    }
    EXPECT_NEAR(position, 1.0f - 3.0f * std::exp(-2.0f), 0.01f);
}

TEST(SmoothDampTest, LargeStepsLandOnTheTargetAndMaxSpeedLimitsTheApproach) {
    float velocity = 5.0f;
    // One step of ten smooth times, entered with speed towards the target. The velocity must end
    // at zero as well, or the next call would start off past the target.
    EXPECT_FLOAT_EQ(SmoothDamp(9.9f, 10.0f, velocity, 0.1f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);

    float position = 0.0f;
    velocity = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, 1000.0f, velocity, 0.5f, 1.0f / 60.0f, 4.0f);
        ASSERT_LE(velocity, 4.0f * 1.001f) << "frame " << frame;
    }
    // The discrete step settles a little under the limit (3.93 at 60 frames per second).
    EXPECT_NEAR(velocity, 4.0f, 0.1f) << "should cruise at the speed limit";
    EXPECT_GT(position, 7.0f);
}

TEST(SmoothDampTest, VectorConvergesAlongTheLineWithoutOvershooting) {
    const Vector3 target{3, -4, 12};
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    for (int frame = 0; frame < 300; ++frame) {
        position = SmoothDamp(position, target, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(glm::dot(target - position, target), 0.0f) << "overshot at frame " << frame;
        ASSERT_LT(glm::length(glm::cross(position, target)), 1e-3f) << "left the line at frame " << frame;
    }
    EXPECT_TRUE(VectorNear(position, target, 1e-3f));

    velocity = {0, 0, 0};
    position = {0, 0, 0};
    for (int frame = 0; frame < 60; ++frame) {
        position = SmoothDamp(position, target * 100.0f, velocity, 0.5f, 1.0f / 60.0f, 2.0f);
        ASSERT_LE(Magnitude(velocity), 2.0f * 1.001f);
    }
}

TEST(VectorLengthTest, NormalizeClampAndMeasure) {
    EXPECT_TRUE(VectorNear(Normalized({3, 0, 4}), {0.6f, 0, 0.8f}));
    EXPECT_EQ(Normalized({0, 0, 0}), Vector3(0.0f));
    EXPECT_EQ(Normalized({1e-7f, 0, 0}), Vector3(0.0f));
    EXPECT_TRUE(VectorNear(ClampMagnitude({3, 0, 4}, 2.5f), {1.5f, 0, 2}));
    EXPECT_TRUE(VectorNear(ClampMagnitude({3, 0, 4}, 7), {3, 0, 4}));
    EXPECT_FLOAT_EQ(Magnitude({3, 0, 4}), 5);
    EXPECT_FLOAT_EQ(Distance({1, 1, 1}, {4, 5, 1}), 5);
}

TEST(ApproximatelyTest, ToleratesRoundingOnly) {
    EXPECT_TRUE(Approximately(0.1f + 0.2f, 0.3f));
    // Floats near one million are 0.0625 apart, so these two are neighbours. Near zero, though, a
    // gap of 1e-10 already counts as a difference.
    EXPECT_TRUE(Approximately(1000000.0f, 1000000.06f));
    EXPECT_TRUE(Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Approximately(1.0f, 1.0001f));
    EXPECT_FALSE(Approximately(0.0f, 1e-10f));
    EXPECT_FALSE(Approximately(1000.0f, 1000.1f));
}

} // namespace
} // namespace engine
