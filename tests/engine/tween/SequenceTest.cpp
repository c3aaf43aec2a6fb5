/*
 * Builds sequences from linear tweens of plain floats, steps the world in 1/60 s frames and
 * compares the values with what the timeline should give at that moment. Callbacks append their
 * names to a shared list, which shows their order and how often they ran. The tweens hold
 * references to the fixture's or the test's variables, so those must outlive the sequences. Checks
 * of a finished sequence mostly run one frame past its end, so that rounding in the summed frame
 * times does not decide them.
 */
#include "support/HeadlessWorld.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::UpdateClock;
using ::testing::ElementsAre;

namespace {

class Sequences : public HeadlessWorld {
protected:
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    std::vector<std::string> events;

    // Keeps a reference to target, which must live as long as the tween. The linear ease makes
    // expected values plain proportions: 10 over 1 s reads 5 after 30 frames.
    static Tween LinearTo(float& target, float end, float seconds) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    // The name is copied into the callback, as it runs long after this call has returned.
    std::function<void()> Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
};

TEST_F(Sequences, AppendAndJoinReachTheirValuesAtTheirTimes) {
    // The first move takes 0 to 1 s and the second 1 to 2 s. Join starts the third together with
    // the second, so it runs from 1 to 1.5 s.
    Sequence sequence = Tweens::NewSequence()
                            .Append(LinearTo(a, 10.0f, 1.0f))
                            .Append(LinearTo(b, 20.0f, 1.0f))
                            .Join(LinearTo(c, 5.0f, 0.5f))
                            .OnComplete(Note("complete"));
    Frames(30);
    EXPECT_NEAR(a, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    // 75 frames are 1.25 s: a quarter of the way to 20 and half of the way to 5.
    Frames(45);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
    EXPECT_NEAR(c, 2.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(c, 5.0f);
    // At 1.75 s the joined tween is over, but the longer one beside it keeps the sequence alive
    // until 2 s.
    EXPECT_TRUE(sequence.IsActive());
    Frames(16);
    EXPECT_FLOAT_EQ(b, 20.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_THAT(events, ElementsAre("complete"));
}

TEST_F(Sequences, NestedTweensReadTheirStartWhenTheTimelineReachesThem) {
    // Two moves of one value: the second starts from wherever the first left it.
    Tweens::NewSequence().Append(LinearTo(a, 10.0f, 0.5f)).Append(LinearTo(a, 0.0f, 0.5f));
    // At 0.75 s the second move is half way from 10 to 0. Had it read its start when it was
    // created, it would run from 0 to 0 and show 0.
    Frames(45);
    EXPECT_NEAR(a, 5.0f, 1e-3f);
}

TEST_F(Sequences, InsertIntervalsAndCallbacksTakeTheirPlaces) {
    // Insert places its tween at 0.25 to 0.75 s without pushing the end of the timeline back, so
    // the last callback still falls at 1 s.
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .AppendCallback(Note("at 0.5"))
        .Append(LinearTo(a, 1.0f, 0.5f))
        .Insert(0.25f, LinearTo(b, 1.0f, 0.5f))
        .AppendCallback(Note("at 1.0"));
    // The checks stand at frames 29, 31, 59 and 61, one to each side of the two callback times, so
    // a rounding error in the summed time cannot change the result.
    Frames(29);
    EXPECT_THAT(events, ::testing::IsEmpty());
    EXPECT_NEAR(b, (29.0f / 60.0f - 0.25f) / 0.5f, 1e-3f); // started at 0.25 s
    Frames(2);
    EXPECT_THAT(events, ElementsAre("at 0.5"));
    Frames(28);
    EXPECT_THAT(events, ElementsAre("at 0.5"));
    Frames(2);
    EXPECT_THAT(events, ElementsAre("at 0.5", "at 1.0"));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(Sequences, AnInstantTweenIsUndoneWhenItsLoopRestarts) {
    a = 1.0f;
    // A tween of zero length jumps to its end at 0.5 s. The restart has to put back the 1 it found
    // there, or the first half of the second loop would show 5.
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(LinearTo(a, 5.0f, 0.0f))
        .AppendInterval(0.5f)
        .SetLoops(2);
    Frames(15);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(a, 5.0f);
    Frames(30); // 0.25 s into the second loop
    EXPECT_FLOAT_EQ(a, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(a, 5.0f);
}

TEST_F(Sequences, ANestedSequencePlaysAtItsPlaceInTheParent) {
    Sequence inner = Tweens::NewSequence().Append(LinearTo(a, 1.0f, 0.5f)).Append(LinearTo(b, 1.0f, 0.5f));
    // The inner sequence fills 0.5 to 1.5 s of the parent, a in its first half and b in its
    // second; c follows until 2 s.
    Sequence outer = Tweens::NewSequence().AppendInterval(0.5f).Append(inner).Append(LinearTo(c, 1.0f, 0.5f));
    Frames(45);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Frames(30);
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    // At 1.75 s the inner sequence has played its part, yet its handle stays active until the
    // parent ends.
    EXPECT_TRUE(inner.IsActive());
    Frames(16);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(Sequences, RestartingLoopsReplayFromTheStartOfTheTimeline) {
    // A blink: up in 0.1 s, down in 0.25 s, again and again.
    int loopsBegun = 0;
    Sequence blink = Tweens::NewSequence()
                         .AppendCallback([&] { ++loopsBegun; })
                         .Append(LinearTo(a, 1.0f, 0.1f))
                         .Append(LinearTo(a, 0.0f, 0.25f))
                         .SetLoops(engine::kInfiniteLoops, LoopType::Restart);
    Frames(21); // 0.35 s: one loop done
    Frames(3);  // 0.05 s into the next: half way up again
    EXPECT_NEAR(a, 0.5f, 0.03f);
    // Start values at the opposite ends, so the first sample replaces both.
    float highest = 0.0f;
    float lowest = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        highest = std::max(highest, a);
        lowest = std::min(lowest, a);
    }
    // The limits are loose because a frame need not land exactly on the peak or the trough.
    EXPECT_GT(highest, 0.8f);
    EXPECT_LT(lowest, 0.2f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_GE(lowest, 0.0f);
    // Six whole loops take 2.1 s, so at 2.4 s the seventh is under way and its opening callback
    // has run.
    EXPECT_EQ(loopsBegun, 7); // 2.4 s of 0.35 s loops
    EXPECT_TRUE(blink.IsActive());
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackward) {
    int callbacks = 0;
    // Up to 1, then on up to 3: on the way back the second move must hand the value back at 1.
    Tweens::NewSequence()
        .Append(LinearTo(a, 1.0f, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .Append(LinearTo(a, 3.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(a, 2.0f, 1e-3f);
    Frames(30); // 0.25 s into the way back
    EXPECT_NEAR(a, 2.0f, 1e-3f);
    // 1.75 s is 0.75 s into the way back, which is 0.25 s on the timeline: half way up the first
    // move.
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    Frames(16);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(callbacks, 1); // callbacks run going forward only
}

// One tick may cross the end of a tween and the end of a loop at once. The tweens passed over must
// still leave the value where the next one expects it.
TEST_F(Sequences, ALongFrameAcrossSeveralTweensOfOneValueLeavesItRight) {
    struct Case {
        LoopType Type;
        float SecondFrame; // seconds, after a first frame of 0.75 s
        float Expected;
    };
    // The total time gives the place on the 1 s timeline: 0.75 + 0.9 = 1.65 s is 0.65 s into the
    // second loop, so 1 + 0.3 * 2 = 1.6. With yoyo it is 0.35 s from the start, so 0.7.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 0.5f}, // back in the first move of the second loop
        {LoopType::Restart, 0.9f, 1.6f}, // in its second move
        {LoopType::Yoyo, 0.9f, 0.7f},    // back down in the first move
    };
    for (const Case& row : cases) {
        a = 0.0f;
        // Up to 1, then on up to 3.
        Tweens::NewSequence()
            .Append(LinearTo(a, 1.0f, 0.5f))
            .Append(LinearTo(a, 3.0f, 0.5f))
            .SetLoops(2, row.Type)
            .SetUpdate(UpdateClock::Real);
        TheWorld->Tick(0.75f);
        EXPECT_NEAR(a, 2.0f, 1e-4f);
        TheWorld->Tick(row.SecondFrame);
        EXPECT_NEAR(a, row.Expected, 1e-4f)
            << (row.Type == LoopType::Yoyo ? "yoyo " : "restart ") << row.SecondFrame;
        // Carries the sequence past its 2 s, so it no longer writes to the value when the next
        // case begins.
        TheWorld->Tick(1.0f);
    }
}

TEST_F(Sequences, TheSequenceStartRunsBeforeNestedTweensReadTheirStart) {
    // A view that pops in: the start callback puts it at scale 4, then it shrinks to 1.
    Tweens::NewSequence().OnStart([this] { a = 4.0f; }).Join(LinearTo(a, 1.0f, 1.0f));
    Frames(30);
    EXPECT_NEAR(a, 2.5f, 1e-3f);
}

TEST_F(Sequences, AnEndlessBlinkKilledWithCompletionEndsAtItsEndValuesAndRunsItsKillCallbacks) {
    // Heat stars: two dark stars blink up to white, half a second each way, until a real-time call after
    // 3 s completes the blink.
    std::vector<Color> stars(2, Color{0.0f, 0.0f, 0.0f, 0.0f});
    Sequence blink = Tweens::NewSequence();
    for (size_t i = 0; i < stars.size(); ++i) {
        // The index is captured by value because the loop variable is gone when the tween runs,
        // while stars is captured by reference and must outlive the blink.
        blink.Join(Tweens::To([&stars, i] { return stars[i]; }, [&stars, i](Color v) { stars[i] = v; },
                              Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.5f)
                       .OnKill(Note("star " + std::to_string(i) + " killed")));
    }
    blink.SetLoops(engine::kInfiniteLoops, LoopType::Yoyo).OnKill(Note("blink killed"));
    // Holds its own copy of the handle, which still refers to the same sequence.
    Tweens::DelayedCall(
        3.0f, [blink]() mutable { blink.Kill(true); }, UpdateClock::Real);

    Frames(45); // on the way back down
    EXPECT_GT(stars[0].a, 0.1f);
    EXPECT_LT(stars[0].a, 0.9f);
    EXPECT_TRUE(blink.IsActive());
    TheWorld->GetClock().TimeScale = 0.5f; // slows the blink, not the real-time call
    // Brings the total to 181 frames, one past the 3 s call. The blink has only seen about 1.9 s
    // of scaled time by then and is on a backward pass, yet completion must leave the stars white.
    Frames(60 * 3 - 45 + 1);
    EXPECT_FALSE(blink.IsActive());
    for (const Color& star : stars) {
        EXPECT_EQ(star, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    }
    // Nested tweens report first, in the order they were joined, then the sequence.
    EXPECT_THAT(events, ElementsAre("star 0 killed", "star 1 killed", "blink killed"));
}

TEST_F(Sequences, SlowMotionRunsOnRealTimeWhileWritingTheTimeScale) {
    // Down to 0.1 over 1 s of real time, then back up to 1 over another.
    float fieldOfView = 60.0f;
    auto timeScale = [] { return engine::Time::TimeScale(); };
    auto setTimeScale = [](float v) { engine::Time::SetTimeScale(v); };
    // The sequence changes the very time scale that would otherwise slow it down, so it has to run
    // on the real clock.
    Tweens::NewSequence()
        .Join(Tweens::To(timeScale, setTimeScale, 0.1f, 1.0f))
        .Join(Tweens::To([&] { return fieldOfView; }, [&](float v) { fieldOfView = v; }, 40.0f, 1.0f))
        .SetUpdate(UpdateClock::Real)
        .OnComplete([&] {
            Tweens::NewSequence()
                .Join(Tweens::To(timeScale, setTimeScale, 1.0f, 1.0f))
                .Join(Tweens::To([&] { return fieldOfView; }, [&](float v) { fieldOfView = v; }, 60.0f, 1.0f))
                .SetUpdate(UpdateClock::Real)
                .OnComplete(Note("slow motion over"));
        });
    // The default ease is fast at first: half way through, the scale is 1 - 0.9 * 0.75 = 0.325,
    // where a linear one would still be at 0.55.
    Frames(30);
    EXPECT_LT(engine::Time::TimeScale(), 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(fieldOfView, 40.0f);
    Frames(59); // the second half starts on the update after the first completes
    EXPECT_LT(engine::Time::TimeScale(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(fieldOfView, 60.0f);
    EXPECT_THAT(events, ElementsAre("slow motion over"));
}

TEST_F(Sequences, KillingASequenceKillsWhatIsNestedInItInnermostFirst) {
    Tween move = LinearTo(a, 1.0f, 1.0f).OnKill(Note("move"));
    Sequence inner = Tweens::NewSequence().Append(move).OnKill(Note("inner"));
    Sequence outer = Tweens::NewSequence()
                         .Append(inner)
                         .Append(LinearTo(b, 1.0f, 1.0f).OnKill(Note("other")))
                         .OnKill(Note("outer"));
    Frames(30);
    outer.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_THAT(events, ElementsAre("move", "inner", "other", "outer"));
    // Killed without completion, the value stays at the 0.5 it had reached after 30 frames.
    Frames(30);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(Sequences, ElapsedFractionCoversTheWholeTimeline) {
    Sequence sequence = Tweens::NewSequence().Append(LinearTo(a, 1.0f, 0.5f)).Append(LinearTo(b, 1.0f, 1.5f));
    // 1 s of a 2 s timeline is one half, although the first tween is done and the second only a
    // third of the way.
    Frames(60);
    EXPECT_NEAR(sequence.ElapsedFraction(), 0.5f, 1e-3f);
}

TEST_F(Sequences, RefuseWhatCannotBeNested) {
    // Sets up one handle for each refusal: a sequence and a tween that have already been updated,
    // a tween held by another sequence, and one of zero length that has finished.
    Sequence started = Tweens::NewSequence().Append(LinearTo(a, 1.0f, 5.0f));
    Tween running = LinearTo(b, 1.0f, 5.0f);
    Frames(1);
    Tween nested = LinearTo(c, 1.0f, 1.0f);
    Sequence holder = Tweens::NewSequence().Append(nested);
    Tween finished = LinearTo(c, 1.0f, 0.0f);
    Frames(1);

    EXPECT_THROW(started.Append(LinearTo(c, 1.0f, 1.0f)), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().Append(running), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().Append(nested), std::logic_error);
    EXPECT_THROW(holder.Append(holder), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().Append(finished), std::invalid_argument);
    // An endless tween has no end after which the timeline could go on.
    EXPECT_THROW(Tweens::NewSequence().Append(LinearTo(c, 1.0f, 1.0f).SetLoops(engine::kInfiniteLoops)),
                 std::invalid_argument);
    EXPECT_THROW(Tweens::NewSequence().AppendInterval(-1.0f), std::invalid_argument);
    // The sequence plays what it holds.
    EXPECT_THROW(nested.Kill(), std::logic_error);
    EXPECT_THROW(nested.TogglePause(), std::logic_error);
    EXPECT_THROW(nested.SetLoops(2), std::logic_error);
    // The refused calls must not have changed the nested tween. It follows its holder, so pausing
    // the holder is what stops it.
    EXPECT_TRUE(nested.IsPlaying());
    holder.Pause();
    EXPECT_FALSE(nested.IsPlaying());
}

} // namespace
