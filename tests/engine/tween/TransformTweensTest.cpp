/*
 * Moves, scales and turns one object through the transform tweens and compares its local pose with
 * the expected one part of the way and at the end. Rotations are compared by the angle between
 * them, because different Euler angles can describe the same orientation. The last test joins a
 * curve-driven lift and a full roll in a sequence, whose callbacks share state with the test while
 * it is paused, resumed and completed.
 */
#include "support/HeadlessWorld.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::Euler;
using engine::Quaternion;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

class TransformTweens : public HeadlessWorld {
protected:
    // Has to be declared before transform, which is initialized from it.
    engine::GameObject& body = Create("Body");
    engine::Transform& transform = body.GetTransform();
    std::vector<std::string> events;

    // Degrees between the transform's local rotation and `expected`.
    float OffBy(Quaternion expected) const { return engine::Angle(transform.LocalRotation(), expected); }
};

MATCHER_P(NearVector, expected, "") {
    // A limit on the length of the difference, not on each component.
    return glm::length(arg - expected) < 1e-3f;
}

TEST_F(TransformTweens, MoveScaleAndRotateReachTheirTargets) {
    Tweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, 0.5f).SetEase(Ease::Linear);
    Tweens::Scale(transform, {2.0f, 2.0f, 2.0f}, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalRotate(transform, Euler(0.0f, 90.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_THAT(transform.LocalPosition(), NearVector(Vector3(0.5f, 1.0f, 1.5f)));
    EXPECT_THAT(transform.LocalScale(), NearVector(Vector3(1.5f)));
    EXPECT_LT(OffBy(Euler(0.0f, 45.0f, 0.0f)), 0.1f);
    // Position and scale must land exactly on their targets, while the rotation is allowed a small
    // angle of error.
    Frames(16);
    EXPECT_EQ(transform.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(transform.LocalScale(), Vector3(2.0f));
    EXPECT_LT(OffBy(Euler(0.0f, 90.0f, 0.0f)), 0.01f);
}

TEST_F(TransformTweens, MoveYLeavesXAndZToOthers) {
    Tweens::LocalMoveY(transform, 15.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Plays the part of other code moving the object half way through. The tween may write only y;
    // putting back a whole stored position would undo x and z.
    transform.SetLocalPosition({4.0f, transform.LocalPosition().y, -2.0f});
    Frames(31);
    EXPECT_EQ(transform.LocalPosition(), Vector3(4.0f, 15.0f, -2.0f));
}

TEST_F(TransformTweens, RotateToTakesTheShortestWay) {
    // 270 degrees is the same orientation as -90, so half way is -45; the long way round would
    // pass 135.
    Tweens::LocalRotate(transform, Euler(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_LT(OffBy(Euler(0.0f, -45.0f, 0.0f)), 0.1f); // a quarter turn left, not three quarters right
}

TEST_F(TransformTweens, RotateByTurnsAboutTheOwnAxesAndKeepsWholeTurns) {
    const Quaternion start = Euler(0.0f, 30.0f, 0.0f);
    transform.SetLocalRotation(start);
    // As an orientation, a turn by -360 degrees equals the start and would show no motion, so the
    // tween has to work with the angle itself.
    Tweens::LocalRotateBy(transform, {0.0f, 0.0f, -360.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    // Multiplying on the right turns about the object's own axes, after its 30 degree heading.
    EXPECT_LT(OffBy(start * Euler(0.0f, 0.0f, -90.0f)), 0.1f);
    Frames(15);
    EXPECT_NEAR(OffBy(start), 180.0f, 0.1f);
    Frames(31);
    EXPECT_LT(OffBy(start), 0.05f);
}

TEST_F(TransformTweens, ATweenWhoseTransformIsDestroyedDiesWithoutWritingToIt) {
    Tween tween =
        Tweens::Scale(transform, Vector3(3.0f), 1.0f).OnKill([this] { events.push_back("killed"); });
    Frames(10);
    TheWorld->Destroy(body);
    Frames(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_THAT(events, ElementsAre("killed"));
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty());
}

TEST_F(TransformTweens, AFlipLiftsAndRollsTheBodyAndFreezesWhileTheGameIsPaused) {
    // Lifted along a designer curve that comes back down, rolled once about its own forward axis.
    const engine::AnimationCurve lift(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    float elapsed = 0.0f;
    Sequence flip = Tweens::NewSequence();
    flip.Join(Tweens::LocalMoveY(transform, 15.0f, 1.0f).SetEase(lift))
        .Join(Tweens::LocalRotateBy(transform, {0.0f, 0.0f, -360.0f}, 1.0f).SetEase(Ease::InOutSine))
        .OnStart([this] { events.push_back("start"); })
        .OnUpdate([&] {
            elapsed = flip.ElapsedFraction();
            // After the push the last event is no longer "start", so this is noted once. back()
            // needs a non-empty list, which the start callback provides.
            if (elapsed >= 0.5f && events.back() == "start") {
                events.push_back("half way");
            }
        })
        .OnComplete([&] {
            elapsed = 0.0f;
            events.push_back("complete");
        });

    Frames(15);
    EXPECT_NEAR(transform.LocalPosition().y, 7.5f, 1e-2f);
    // The ease gives 0.146 at a quarter of the time, so the roll is at about 53 degrees.
    EXPECT_NEAR(OffBy(engine::kIdentityRotation), 360.0f * engine::ApplyEase(Ease::InOutSine, 0.25f), 0.1f);
    EXPECT_NEAR(elapsed, 0.25f, 1e-3f);

    flip.TogglePause(); // the game pauses: time stops too
    TheWorld->GetClock().TimeScale = 0.0f;
    const Vector3 pausedAt = transform.LocalPosition();
    Frames(120);
    EXPECT_EQ(transform.LocalPosition(), pausedAt);
    EXPECT_NEAR(elapsed, 0.25f, 1e-3f);
    EXPECT_THAT(events, ElementsAre("start"));

    flip.TogglePause();
    TheWorld->GetClock().TimeScale = 1.0f;
    // Only unpaused frames count: 15 + 15 make half a second, where the curve peaks and the roll
    // is half done.
    Frames(15);
    EXPECT_NEAR(transform.LocalPosition().y, 15.0f, 1e-2f);
    EXPECT_NEAR(OffBy(engine::kIdentityRotation), 180.0f, 0.1f);
    EXPECT_THAT(events, ElementsAre("start", "half way"));
    Frames(31);
    // The curve ends at 0, so a completed move to 15 leaves the body where it began.
    EXPECT_FLOAT_EQ(transform.LocalPosition().y, 0.0f);
    EXPECT_LT(OffBy(engine::kIdentityRotation), 0.05f);
    // Stays 0 only if no update callback follows the complete callback.
    EXPECT_FLOAT_EQ(elapsed, 0.0f);
    EXPECT_THAT(events, ElementsAre("start", "half way", "complete"));
}

} // namespace
