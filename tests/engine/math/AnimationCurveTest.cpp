/*
 * Evaluates keyframe curves at chosen times and compares them with values worked out by hand. A
 * key lists its time, value, incoming tangent and outgoing tangent, and each pair of neighbouring
 * keys is joined by a cubic shaped by the two tangents that face each other. Before the first key
 * and after the last, the curve holds the end value. Keys stay sorted by time, whether given to
 * the constructor or added later.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, LinearKeysGiveAStraightLineClampedOutside) {
    // From (1, 0) to (3, 10) the slope is 5, so time 1.5 gives 0.5 * 5 = 2.5.
    const AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
    const struct {
        float Time, Expected;
    } cases[] = {{1, 0},  {1.5f, 2.5f}, {2, 5},      {2.9f, 9.5f}, {3, 10},
                 {-5, 0}, {0.99f, 0},   {3.01f, 10}, {100, 10}};
    for (const auto& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.Time), c.Expected, 1e-5f) << "at " << c.Time;
    }
}

TEST(AnimationCurveTest, TangentsAreSlopesScaledBySegmentLength) {
    // Slope 1 at both ends of a 2-long segment from 0 to 2 is the line v = t; an unscaled tangent is not.
    const AnimationCurve curve({{0, 0, 0, 1}, {2, 2, 1, 0}});
    // A quarter of the way along, the scaled tangents give 0.28125 - 0.09375 and the end value
    // adds 0.3125, making 0.5. Without the factor of 2 on the tangents the result would be
    // 0.40625.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 1.5f, 1e-6f);
}

TEST(AnimationCurveTest, SegmentUsesLeftOutTangentAndRightInTangent) {
    // The tangents facing away from the segment must have no effect inside it.
    const AnimationCurve curve({{0, 0, 5, 0}, {1, 0, 0, -5}});
    for (const float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(t), 0.0f) << "at " << t;
    }
}

TEST(AnimationCurveTest, FlatTangentsEaseInAndOut) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 4);
    // At time 0.5 the segment is a quarter done: 3 * 0.0625 - 2 * 0.015625 = 0.15625, times 4
    // gives 0.625.
    const struct {
        float Time, Expected;
    } cases[] = {{0.5f, 0.625f}, {1, 2}, {1.5f, 3.375f}, {0.02f, 0.001192f}};
    for (const auto& c : cases) {
        // 4 * smoothstep(t / 2)
        EXPECT_NEAR(curve.Evaluate(c.Time), c.Expected, 1e-5f) << "at " << c.Time;
    }
    EXPECT_LT(curve.Evaluate(1.99f), 4.0f);
    // A straight line would have reached only 3.98 here.
    EXPECT_GT(curve.Evaluate(1.99f), 3.999f) << "must arrive with zero slope";
}

TEST(AnimationCurveTest, FindsTheRightSegmentAmongSeveral) {
    AnimationCurve curve;
    curve.AddKey({4, 0});
    curve.AddKey({0, 0});
    // AddKey returns the index after sorting: time 2 falls between the existing 0 and 4.
    EXPECT_EQ(curve.AddKey({2, 6}), 1u);
    ASSERT_EQ(curve.Keys.size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys[0].Time, 0);
    EXPECT_FLOAT_EQ(curve.Keys[2].Time, 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 6);
    // Keys given without tangents are flat, so the curve eases: a quarter of the way it is 0.15625
    // * 6 = 0.9375, not 1.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 3);
}

TEST(AnimationCurveTest, EqualTimesJumpAtTheKey) {
    // A second key at the same time makes a step: the later key wins from that time on.
    AnimationCurve curve = AnimationCurve::Constant(0, 1, 2);
    // Constant already has keys at 0 and 1, and a key with an equal time goes behind the existing
    // one, hence index 2.
    EXPECT_EQ(curve.AddKey({1, 7}), 2u);
    curve.AddKey({3, 7});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
}

TEST(AnimationCurveTest, ConstructorSortsKeys) {
    const AnimationCurve curve({{2, 20}, {0, 0}, {1, 10}});
    EXPECT_EQ(curve.Keys, (std::vector<Keyframe>{{0, 0}, {1, 10}, {2, 20}}));
}

TEST(AnimationCurveTest, FewKeys) {
    // A curve without keys evaluates to 0, and one with a single key holds that value at every
    // time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    const AnimationCurve single({{5, 3}});
    for (const float t : {-1.0f, 5.0f, 9.0f}) {
        EXPECT_FLOAT_EQ(single.Evaluate(t), 3) << "at " << t;
    }
    const AnimationCurve flat = AnimationCurve::Constant(0, 2, 1.5f);
    for (const float t : {-1.0f, 0.3f, 1.0f, 1.7f, 5.0f}) {
        EXPECT_FLOAT_EQ(flat.Evaluate(t), 1.5f) << "at " << t;
    }
}

} // namespace
} // namespace engine
