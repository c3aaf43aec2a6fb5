#include "support/HeadlessWorld.h"

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using engine::ApplyEase;
using engine::Ease;

namespace {

constexpr Ease kEveryEase[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                               Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                               Ease::OutSine, Ease::InOutSine, Ease::OutBack};

TEST(Eases, StartAtZeroAndEndAtOne) {
    for (Ease ease : kEveryEase) {
        EXPECT_NEAR(ApplyEase(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        EXPECT_NEAR(ApplyEase(ease, 1.0f), 1.0f, 1e-6f) << static_cast<int>(ease);
    }
}

TEST(Eases, MatchHandComputedValues) {
    struct Case {
        Ease Curve;
        float T;
        float Expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.2928932f},     // 1 - cos(45 degrees)
        {Ease::OutSine, 0.5f, 0.7071068f},    // sin(45 degrees)
        {Ease::InOutSine, 0.25f, 0.1464466f}, // (1 - cos(45 degrees)) / 2
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBack, 0.5f, 1.0876975f}, // past the end before settling
        {Ease::OutBack, 0.1f, 0.408828f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ApplyEase(c.Curve, c.T), c.Expected, 1e-5f) << static_cast<int>(c.Curve) << " at " << c.T;
    }
}

class CurveEase : public HeadlessWorld {};

TEST_F(CurveEase, MapsTheTimeFractionThroughTheCurveAndKeepsItsOwnCopy) {
    // Up to the end value at half time and back down: the lift of a jump.
    engine::AnimationCurve lift(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    float value = 2.0f;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 12.0f, 1.0f).SetEase(lift);
    lift.Keys[1].Value = -5.0f; // the tween must not see later edits

    Frames(15);
    EXPECT_NEAR(value, 7.0f, 1e-3f); // flat tangents: half way up at a quarter of the time
    Frames(15);
    EXPECT_NEAR(value, 12.0f, 1e-3f);
    Frames(31);
    EXPECT_NEAR(value, 2.0f, 1e-4f);
}

} // namespace
