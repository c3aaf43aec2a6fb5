/*
 * Runs punch and shake tweens on an object's scale and judges the whole path they take, not just
 * the end. A test starts a tween, then steps the world frame by frame while the scale's distance
 * from one is collected, so the scale has to rest at one before the offsets mean anything. Shakes
 * also draw on the shared random generator, which is seeded right before the tween is made. The
 * last sample falls after a one second tween has ended and shows whether it came to rest.
 */
#include "support/HeadlessWorld.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace {

class PunchAndShake : public HeadlessWorld {
protected:
    engine::Transform& text = Create("Text").GetTransform();

    // The scale's offset from rest on each frame while the tween runs, then one frame after.
    std::vector<Vector3> OffsetsOver(int frames) {
        std::vector<Vector3> offsets;
        // With frames of 1/60 s, sample 59 is taken at 1 s and sample 60 one frame later, so
        // back() is the resting value.
        for (int frame = 0; frame <= frames; ++frame) {
            Frames(1);
            offsets.push_back(text.LocalScale() - Vector3(1.0f));
        }
        return offsets;
    }
    std::vector<Vector3> ShakeOffsets(std::uint64_t seed) {
        // Seeded before the tween exists, so a direction drawn at creation comes from this seed
        // just as later ones do.
        engine::Random::Seed(seed);
        Tweens::ShakeScale(text, 1.0f, 0.25f, 10, 90.0f, true);
        return OffsetsOver(60);
    }
};

TEST_F(PunchAndShake, APunchSwingsOutPastTheStartByItsElasticityAndComesToRest) {
    struct Case {
        float Elasticity;
        bool ThroughFunctions; // the same punch on a value reached by a getter and a setter
    };
    for (Case c : {Case{1.0f, false}, Case{0.5f, false}, Case{0.0f, false}, Case{0.5f, true}}) {
        // Each case starts from rest again, because the offsets are measured from a scale of one.
        text.SetLocalScale(Vector3(1.0f));
        // Four swings in one second: out to +1, back to -0.75 elasticity, +0.5, -0.25 elasticity, rest.
        if (c.ThroughFunctions) {
            Tweens::Punch([this] { return text.LocalScale(); }, [this](Vector3 v) { text.SetLocalScale(v); },
                          Vector3(1.0f, 0.0f, 0.0f), 1.0f, 4, c.Elasticity);
        } else {
            Tweens::PunchScale(text, Vector3(1.0f, 0.0f, 0.0f), 1.0f, 4, c.Elasticity);
        }
        const std::vector<Vector3> offsets = OffsetsOver(60);
        auto [lowest, highest] = std::minmax_element(offsets.begin(), offsets.end(),
                                                     [](Vector3 a, Vector3 b) { return a.x < b.x; });
        EXPECT_NEAR(highest->x, 1.0f, 0.01f) << c.Elasticity;
        // An elasticity of 0.5 gives -0.375 at the deepest, and 0 gives no swing below the start
        // at all. The tolerance allows for a peak that falls between two frames.
        EXPECT_NEAR(lowest->x, -0.75f * c.Elasticity, 0.01f) << c.Elasticity;
        EXPECT_EQ(offsets.back(), Vector3(0.0f)) << c.Elasticity;
        EXPECT_TRUE(std::all_of(offsets.begin(), offsets.end(), [](Vector3 o) { return o.y == 0.0f; }));
    }
}

TEST_F(PunchAndShake, AShakeStaysWithinItsStrengthFadesOutAndComesToRest) {
    const std::vector<Vector3> offsets = ShakeOffsets(1);
    auto largest = [&](size_t from, size_t to) {
        float length = 0.0f;
        for (size_t i = from; i < to; ++i) {
            length = std::max(length, glm::length(offsets[i]));
        }
        return length;
    };
    EXPECT_LE(largest(0, offsets.size()), 0.25f + 1e-5f);
    // The first 18 samples cover 0.3 s, where the shake is still strong; from sample 42 on, about
    // 0.7 s, it must have faded.
    EXPECT_GT(largest(0, 18), 0.18f);
    EXPECT_LT(largest(42, offsets.size()), 0.1f);
    EXPECT_EQ(offsets.back(), Vector3(0.0f));
}

TEST_F(PunchAndShake, AShakeRepeatsWithTheSameSeedAndChangesWithAnother) {
    const std::vector<Vector3> first = ShakeOffsets(42);
    // The first shake has run to its end by now, so both start from the same scale.
    EXPECT_EQ(ShakeOffsets(42), first);
    EXPECT_NE(ShakeOffsets(43), first);
}

TEST_F(PunchAndShake, WithoutRandomnessAShakeGoesBackAndForthAlongOneLine) {
    Tweens::ShakeScale(text, 1.0f, 1.0f, 10, 0.0f, false);
    const std::vector<Vector3> offsets = OffsetsOver(60);
    const Vector3 line = glm::normalize(offsets[3]);
    for (Vector3 offset : offsets) {
        // The cross product with a unit vector is the distance from the line, zero for offsets on
        // either side of rest.
        EXPECT_LT(glm::length(glm::cross(offset, line)), 1e-4f);
    }
}

TEST_F(PunchAndShake, AnEndlessYoyoShakeKilledWithCompletionRestsWhereItStarted) {
    text.SetLocalScale(Vector3(2.0f));
    Tween shake =
        Tweens::ShakeScale(text, 1.0f, 0.25f).SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    // 100 frames end 40 frames into the second, backward loop, away from rest.
    Frames(100);
    EXPECT_NE(text.LocalScale(), Vector3(2.0f));
    shake.Kill(true);
    EXPECT_EQ(text.LocalScale(), Vector3(2.0f));
}

TEST_F(PunchAndShake, RefuseBadSettingsWithoutLeavingATweenBehind) {
    EXPECT_THROW(Tweens::PunchScale(text, Vector3(1.0f), 1.0f, 0), std::invalid_argument);
    EXPECT_THROW(Tweens::PunchScale(text, Vector3(1.0f), 1.0f, 10, 1.5f), std::invalid_argument);
    EXPECT_THROW(Tweens::ShakeScale(text, 1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::ShakeScale(text, 1.0f, 1.0f, 10, 200.0f), std::invalid_argument);
    Frames(1);
    EXPECT_EQ(engine::TweenManager::Current().RunningCount(), 0u);
    EXPECT_EQ(text.LocalScale(), Vector3(1.0f));
}

} // namespace
