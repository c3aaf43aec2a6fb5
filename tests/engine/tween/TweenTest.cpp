/*
 * Covers the life of a single tween: reading its start, easing, looping, pausing, completing and
 * being killed. Most tests drive one float of the fixture, step the world in 1/60 s frames and
 * compare the value with hand-worked numbers, while a list of events records the order of the
 * callbacks. Others look at what ends a tween early, such as a destroyed object or a throwing
 * callback, and at handles that outlive their tween. The value is read at the first update after
 * the delay, so tests may still change it after creating the tween.
 */
#include "support/HeadlessWorld.h"

#include "engine/core/Time.h"
#include "engine/tween/ObjectTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;
using engine::UpdateClock;
using ::testing::ElementsAre;

namespace {

class Tweening : public HeadlessWorld {
protected:
    float value = 0.0f;
    std::vector<std::string> events;

    Tween ValueTo(float end, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
    Tween LinearTo(float end, float seconds) { return ValueTo(end, seconds).SetEase(Ease::Linear); }
    // Adds the callbacks through the handle and returns it, so it can wrap a finished chain of
    // settings. It sets all four callbacks.
    Tween Recorded(Tween tween) {
        return tween.OnStart([this] { events.push_back("start"); })
            .OnUpdate([this] {
                // Runs of updates are folded into one entry, so the expected lists do not depend
                // on the number of frames. The empty check comes first because back() needs an
                // element.
                if (events.empty() || events.back() != "update") {
                    events.push_back("update");
                }
            })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
};

TEST_F(Tweening, ReachesItsEndOnTimeAlongTheDefaultOutQuadEase) {
    Tween tween = ValueTo(10.0f, 1.0f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, hence 7.5.
    Frames(30);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, ReadsItsStartValueWhenTheDelayEnds) {
    Recorded(LinearTo(10.0f, 1.0f).SetDelay(0.5f));
    Frames(15);
    EXPECT_THAT(events, ::testing::IsEmpty());
    value = 4.0f; // moved by someone else during the delay
    // 60 frames in all are 1 s: 0.5 s of delay and 0.5 s of motion.
    Frames(45);
    EXPECT_NEAR(value, 7.0f, 1e-3f); // half way from 4 to 10
    EXPECT_THAT(events, ElementsAre("start", "update"));
}

TEST_F(Tweening, ReadsItsStartValueAfterItsStartCallback) {
    LinearTo(1.0f, 1.0f).OnStart([this] { value = 4.0f; });
    // Half way from 4 to 1. Reading the start before the callback would give 0.5.
    Frames(30);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
}

TEST_F(Tweening, RunsStartUpdateCompleteAndKillInThatOrder) {
    Recorded(ValueTo(1.0f, 0.5f));
    EXPECT_THAT(events, ::testing::IsEmpty()); // nothing before its first update
    Seconds(1.0);
    EXPECT_THAT(events, ElementsAre("start", "update", "complete", "kill"));
}

// Lambdas and function objects are kept as they are when they fit the tween's slot; std::function and
// captures too large for the slot take the general way. Every way reads and writes the same.
TEST_F(Tweening, EveryKindOfGetterAndSetterDrivesTheValueAlike) {
    // Counts through a pointer, so the total reaches the test even if the tween works on a copy of
    // the object.
    struct Counted {
        float* Target;
        int* Calls;
        void operator()(float v) {
            *Target = v;
            ++*Calls; // state of the caller's own function object
        }
    };
    struct Bulky {
        float* Target;
        char Ballast[128] = {}; // larger than a slot holds
        float operator()() const { return *Target; }
    };
    int calls = 0;
    // The table holds functions that make the tweens, so each one is created only in its own turn,
    // after the value has been reset.
    const std::vector<std::pair<const char*, std::function<Tween()>>> ways = {
        {"lambdas", [&] { return LinearTo(10.0f, 1.0f); }},
        {"std::function",
         [&] {
             return Tweens::To(std::function<float()>([this] { return value; }),
                               std::function<void(float)>([this](float v) { value = v; }), 10.0f, 1.0f);
         }},
        {"function object",
         [&] {
             return Tweens::To([this] { return value; }, Counted{&value, &calls}, 10.0f, 1.0f);
         }},
        {"too large for the slot",
         [&] {
             return Tweens::To(
                 Bulky{&value}, [this](float v) { value = v; }, 10.0f, 1.0f);
         }},
    };
    for (const auto& [name, make] : ways) {
        value = 2.0f;
        make().SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(value, 6.0f, 1e-3f) << name; // half way from the start read at the first update
        Frames(30);
        EXPECT_FLOAT_EQ(value, 10.0f) << name;
    }
    // Only the function object counts its calls: one write for each of its 60 frames, with no
    // extra write on completion.
    EXPECT_EQ(calls, 60);
}

TEST_F(Tweening, KillJumpsToTheEndOnlyWhenAskedToComplete) {
    for (bool complete : {true, false}) {
        events.clear();
        value = 0.0f;
        Tween tween = Recorded(LinearTo(10.0f, 1.0f));
        Frames(30);
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        // Runs past the tween's natural end to show that a killed tween writes nothing more and
        // calls nothing more.
        Frames(60);
        if (complete) {
            EXPECT_FLOAT_EQ(value, 10.0f);
            EXPECT_THAT(events, ElementsAre("start", "update", "complete", "kill"));
        } else {
            EXPECT_NEAR(value, 5.0f, 1e-3f);
            EXPECT_THAT(events, ElementsAre("start", "update", "kill"));
        }
    }
}

TEST_F(Tweening, KillWithCompletionOfATweenStillInItsDelayStartsItAndEndsIt) {
    value = 3.0f;
    Tween tween = Recorded(LinearTo(10.0f, 1.0f).SetDelay(5.0f));
    Frames(2);
    // The tween has not started yet, so completing it must first run the start callback and then
    // the rest, in the usual order.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_THAT(events, ElementsAre("start", "update", "complete", "kill"));
}

TEST_F(Tweening, LoopsRestartOrYoyo) {
    struct Case {
        LoopType Type;
        int Loops;
        std::vector<float> QuarterIntoEachLoop; // value 0.25 s into each 1 s loop
        float End;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, {2.5f, 2.5f, 2.5f}, 10.0f},
        {LoopType::Yoyo, 3, {2.5f, 7.5f, 2.5f}, 10.0f},
        {LoopType::Yoyo, 2, {2.5f, 7.5f}, 0.0f}, // an even count ends back at the start
    };
    for (const Case& c : cases) {
        value = 0.0f;
        Tween tween = LinearTo(10.0f, 1.0f).SetLoops(c.Loops, c.Type);
        // Puts the checks 0.25 s into a loop, and each further 60 frames lead to the same place in
        // the next one. On a yoyo's way back from 10 that place reads 7.5.
        Frames(15);
        for (size_t loop = 0; loop < c.QuarterIntoEachLoop.size(); ++loop) {
            EXPECT_NEAR(value, c.QuarterIntoEachLoop[loop], 1e-3f) << "loop " << loop;
            Frames(60);
        }
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FLOAT_EQ(value, c.End);
    }
}

TEST_F(Tweening, EndlessYoyoKilledWithCompletionEndsAtItsEndValue) {
    Tween tween = Recorded(LinearTo(10.0f, 0.5f).SetLoops(engine::kInfiniteLoops, LoopType::Yoyo));
    // 21 whole passes of 0.5 s take 10.5 s, so the 22nd, a backward one, is half done. Completion
    // must still give 10, not the 0 this pass is heading for.
    Seconds(10.75); // on its way back
    EXPECT_NEAR(value, 5.0f, 0.2f);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_THAT(events, ElementsAre("start", "update", "complete", "kill"));
}

TEST_F(Tweening, ElapsedFractionCountsLoopsButNotTheDelay) {
    Tween tween = LinearTo(1.0f, 1.0f).SetLoops(2).SetDelay(1.0f);
    // The two loops last 2 s together. After 30 frames the delay still runs; after 90 the tween
    // has played 0.5 s, a quarter, and after 150 it has played 1.5 s.
    Frames(30);
    EXPECT_FLOAT_EQ(tween.ElapsedFraction(), 0.0f);
    Frames(60);
    EXPECT_NEAR(tween.ElapsedFraction(), 0.25f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(tween.ElapsedFraction(), 0.75f, 1e-3f);
}

TEST_F(Tweening, RealTimeTweensRunAtTimeScaleZeroWhileScaledOnesStandStill) {
    float real = 0.0f;
    Tween realTween = Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetUpdate(UpdateClock::Real);
    Tween scaled = LinearTo(1.0f, 1.0f);
    TheWorld->GetClock().TimeScale = 0.0f;
    Frames(30);
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(scaled.IsPlaying()); // standing still, not paused
    // The real-time tween finishes within these 60 frames, while the scaled one gets 0.5 s out of
    // them and reaches one half.
    TheWorld->GetClock().TimeScale = 0.5f;
    Frames(60);
    EXPECT_FALSE(realTween.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(Tweening, DelayedCallsRunOnTheirOwnClock) {
    struct Case {
        UpdateClock Clock;
        float TimeScale;
        int FramesUntilDue; // a 1 s call, counted in 1/60 s frames of real time
    };
    for (Case c : {Case{UpdateClock::Scaled, 1.0f, 60}, Case{UpdateClock::Scaled, 0.5f, 120},
                   Case{UpdateClock::Real, 0.0f, 60}, Case{UpdateClock::Real, 0.1f, 60}}) {
        TheWorld->GetClock().TimeScale = c.TimeScale;
        int calls = 0;
        Tween call = Tweens::DelayedCall(
            1.0f, [&] { ++calls; }, c.Clock);
        // Looks two frames before and one frame after the due time, so rounding cannot matter: at
        // half speed, no call after 118 frames and one after 121.
        Frames(c.FramesUntilDue - 2);
        EXPECT_EQ(calls, 0) << "time scale " << c.TimeScale;
        Frames(3);
        EXPECT_EQ(calls, 1) << "time scale " << c.TimeScale;
        EXPECT_FALSE(call.IsActive());
    }
}

TEST_F(Tweening, DelayedCallKilledBeforeItIsDueNeverRuns) {
    int calls = 0;
    Tween call = Tweens::DelayedCall(
        1.0f, [&] { ++calls; }, UpdateClock::Real);
    Frames(30);
    call.Kill();
    // Goes well past the moment the call would have been due.
    Seconds(2.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(Tweening, TogglePauseFreezesAndResumes) {
    Tween tween = LinearTo(10.0f, 1.0f);
    Frames(15);
    tween.TogglePause();
    EXPECT_FALSE(tween.IsPlaying());
    Frames(120);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    tween.TogglePause();
    EXPECT_TRUE(tween.IsPlaying());
    // 15 frames before the pause and 30 after it make 0.75 s of motion.
    Frames(30);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    // Pause is not a toggle: calling it twice still needs only one Play to go on.
    tween.Pause();
    tween.Pause();
    Frames(30);
    tween.Play();
    Frames(16);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, ALinkedTweenDiesWithItsObject) {
    engine::GameObject& owner = Create("Owner");
    Tween tween = Recorded(LinearTo(10.0f, 1.0f).SetLink(owner));
    Frames(30);
    TheWorld->Destroy(owner);
    Frames(1); // destroyed at the end of that frame
    // Taken after the frame that destroyed the owner, since the tween may still have moved during
    // it.
    const float valueAtDeath = value;
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, valueAtDeath);
    // The tween dies without "complete", so it does not jump to its end value.
    EXPECT_THAT(events, ElementsAre("start", "update", "kill"));
}

TEST_F(Tweening, APausedLinkedTweenDiesWithItsObjectToo) {
    engine::GameObject& owner = Create("Owner");
    Tween tween = LinearTo(10.0f, 1.0f).SetLink(owner);
    // A paused tween does not advance, but the check on its link must go on, or it would stay
    // active after its owner is gone.
    tween.Pause();
    TheWorld->Destroy(owner);
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
}

// A minimal component with one number to animate, so that the tweened value lives inside an object
// that can be destroyed.
class Lamp : public engine::Component {
public:
    std::string_view TypeName() const override { return "Lamp"; }
    float Brightness = 0.0f;
};

TEST_F(Tweening, AnObjectValueTweenStopsTouchingItsObjectOnceItIsDestroyed) {
    engine::GameObject& post = Create("Post");
    Lamp& lamp = post.AddComponent<Lamp>();
    // The getter and setter are handed the lamp instead of capturing it, so reaching the object is
    // left to the tween, which can stop doing so once it is gone.
    Tween tween = engine::TweenObject(
                      lamp, [](const Lamp& l) { return l.Brightness; },
                      [](Lamp& l, float v) { l.Brightness = v; }, 8.0f, 1.0f)
                      .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(lamp.Brightness, 4.0f, 1e-3f);
    // The lamp goes with its object, so the reference must not be read after the next frame.
    TheWorld->Destroy(post);
    Frames(2); // the tween would crash on, or ASan report, a write to the destroyed lamp
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty());
}

TEST_F(Tweening, ACallbackThatThrowsKillsItsTweenOnlyAndIsLogged) {
    float other = 0.0f;
    engine::GameObject& owner = Create("Hud");
    Tween faulty = LinearTo(10.0f, 1.0f).SetLink(owner).OnUpdate([] { throw std::runtime_error("boom"); });
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
    Seconds(1.0);
    EXPECT_FALSE(faulty.IsActive());
    EXPECT_FLOAT_EQ(other, 1.0f);
    // The message names the tween by its value type and linked object, then the callback that
    // failed and the text of the exception.
    EXPECT_TRUE(Logged.ContainsError("Tween 'float value linked to Hud': OnUpdate failed: boom"));
    // One error in 60 frames shows that the tween was killed at the first throw and did not fail
    // again on every update.
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Error).size(), 1u);
}

TEST_F(Tweening, AThrowingSetterKillsTheTweenAndIsLogged) {
    Tween tween =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("no canvas"); }, 1.0f, 1.0f);
    Frames(3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(Logged.ContainsError("writing the value failed: no canvas"));
}

TEST_F(Tweening, AHandleOutlivingItsTweenNeverReachesTheTweenReusingItsSlot) {
    Tween old = LinearTo(1.0f, 0.1f);
    Frames(10); // completes, and its slot is freed on the next update
    Tween reuse = LinearTo(5.0f, 1.0f);
    // Asserted rather than expected, as the rest proves nothing unless the new tween really sits
    // in the old one's slot.
    ASSERT_EQ(reuse.Id().Index, old.Id().Index);
    // Both handles have the same index, so the index alone cannot decide. Calls through the old
    // one must do nothing, without throwing, and leave the new tween playing.
    old.Kill(true);
    old.Pause();
    old.OnComplete([] { throw std::logic_error("must not be attached"); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(reuse.IsPlaying());
    Seconds(1.1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(Logged.ContainsError("must not be attached"));

    // A default handle refers to no tween: commands on it do nothing and queries answer false or
    // 0.
    Tween none;
    none.Kill(true);
    none.TogglePause();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_FLOAT_EQ(none.ElapsedFraction(), 0.0f);
}

TEST_F(Tweening, RefusesBadSettings) {
    EXPECT_THROW(LinearTo(1.0f, -1.0f), std::invalid_argument);
    EXPECT_THROW(LinearTo(1.0f, 1.0f).SetLoops(0), std::invalid_argument);
    EXPECT_THROW(LinearTo(1.0f, 1.0f).SetLoops(-2), std::invalid_argument);
    EXPECT_THROW(LinearTo(1.0f, 1.0f).SetDelay(-0.5f), std::invalid_argument);
    // A null getter is refused when the tween is created, not at its first update.
    EXPECT_THROW(Tweens::To(
                     nullptr, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
}

TEST_F(Tweening, TweensCreatedByACallbackStartOnTheNextUpdate) {
    float second = 0.0f;
    // The callback creates a tween while the manager is in the middle of its update. second is
    // captured by reference and lives until the test ends.
    LinearTo(1.0f, 0.5f).OnComplete([&] {
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    Frames(30); // the first completes in this frame's update
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(second, 0.0f);
    // 15 of 30 frames give exactly one half. Had the new tween already moved in the frame that
    // created it, it would read about 0.53.
    Frames(15);
    EXPECT_NEAR(second, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(second, 1.0f);
    EXPECT_EQ(engine::TweenManager::Current().RunningCount(), 0u);
}

} // namespace
