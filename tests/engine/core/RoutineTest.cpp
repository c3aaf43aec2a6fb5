/*
 * Runs coroutines on a component inside a headless world and checks when each one resumes, stops
 * or fails. Routines append labelled strings to the shared steps vector, so its contents show both
 * what ran and in which order. A test starts routines through host, moves the world on with Frames
 * or Seconds, and then compares steps. The cases cover frame waits, scaled and unscaled time,
 * conditions, cancellation, and exceptions.
 */
#include "support/HeadlessWorld.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <gmock/gmock.h>

using engine::Routine;
using engine::Wait;
using ::testing::ElementsAre;

namespace {

class Host : public engine::Component {
public:
    std::string_view TypeName() const override { return "Host"; }
};

class Routines : public HeadlessWorld {
protected:
    // The base class is constructed before this initialiser runs, so Create already has a world to
    // work in.
    Host& host = Create("Host").AddComponent<Host>();
    std::vector<std::string> steps;

    // Both parameters are taken by value so that they live in the coroutine frame. A reference to
    // the caller's temporary would dangle by the time the wait ends and the label is read again.
    Routine WaitThen(engine::WaitAwaiter wait, std::string label) {
        steps.push_back("before " + label);
        co_await wait;
        steps.push_back("after " + label);
    }
};

TEST_F(Routines, RunSynchronouslyUpToTheFirstWait) {
    host.StartRoutine(WaitThen(Wait::NextFrame(), "frame"));
    EXPECT_THAT(steps, ElementsAre("before frame"));
    Frames(1);
    EXPECT_THAT(steps, ElementsAre("before frame", "after frame"));
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    struct Case {
        float TimeScale;
        double RealSecondsForGameWait; // real seconds until a 1 s game-time wait is over; <0: never
    };
    // Game time is real time multiplied by the scale, so 1 s of game time takes 1 / 0.1 = 10 real
    // seconds at scale 0.1, and never passes at scale 0.
    for (Case c : {Case{1.0f, 1.0}, Case{0.1f, 10.0}, Case{0.0f, -1.0}}) {
        steps.clear();
        TheWorld->GetClock().TimeScale = c.TimeScale;
        host.StartRoutine(WaitThen(Wait::Seconds(1.0), "game"));
        host.StartRoutine(WaitThen(Wait::Realtime(1.0), "real"));
        Seconds(0.95);
        EXPECT_THAT(steps, ElementsAre("before game", "before real")) << "scale " << c.TimeScale;
        Seconds(0.1);
        EXPECT_THAT(steps, ::testing::Contains("after real")) << "scale " << c.TimeScale;
        if (c.RealSecondsForGameWait < 0) {
            Seconds(30);
            EXPECT_THAT(steps, ::testing::Not(::testing::Contains("after game")));
        } else {
            // 1.05 s have already passed. At scale 0.1 this adds 8.9 s, making 9.95 real or 0.995
            // game seconds, just short of the wait; the 0.1 s below crosses it.
            Seconds(c.RealSecondsForGameWait - 1.1);
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "after game"),
                      c.RealSecondsForGameWait > 1.05 ? 0 : 1);
            Seconds(0.1);
            EXPECT_THAT(steps, ::testing::Contains("after game")) << "scale " << c.TimeScale;
        }
        host.StopAllRoutines();
    }
}

TEST_F(Routines, UntilIsCheckedEachFrameAndEndOfFrameComesAfterUpdate) {
    bool ready = false;
    host.StartRoutine(WaitThen(Wait::Until([&] { return ready; }), "until"));
    host.StartRoutine(WaitThen(Wait::EndOfFrame(), "end"));
    Frames(3);
    EXPECT_THAT(steps, ElementsAre("before until", "before end", "after end"));
    ready = true;
    Frames(1);
    EXPECT_THAT(steps, ::testing::Contains("after until"));
}

TEST_F(Routines, StopWhenTheirObjectIsDeactivatedOrDestroyed) {
    host.StartRoutine(WaitThen(Wait::Seconds(0.5), "deactivated"));
    // Deactivation cancels the routine for good: activating the object again does not resume it,
    // even after twice its wait.
    host.GetGameObject().SetActive(false);
    host.GetGameObject().SetActive(true);
    Seconds(1);
    EXPECT_THAT(steps, ElementsAre("before deactivated"));

    host.StartRoutine(WaitThen(Wait::Seconds(0.5), "destroyed"));
    TheWorld->Destroy(host.GetGameObject());
    Seconds(1);
    EXPECT_THAT(steps, ElementsAre("before deactivated", "before destroyed"));
    EXPECT_EQ(TheWorld->Routines().Count(), 0u);
}

TEST_F(Routines, AFaultInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto failing = []() -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("siren jammed");
    };
    host.StartRoutine(failing());
    host.StartRoutine(WaitThen(Wait::Seconds(0.1), "healthy"));
    Seconds(0.2);
    EXPECT_TRUE(Logged.ContainsError("Host (Host): routine failed: siren jammed"));
    EXPECT_THAT(steps, ::testing::Contains("after healthy"));
}

TEST_F(Routines, ARoutineCanStopItselfWhileRunning) {
    engine::RoutineHandle self;
    // The closure is a named local because the coroutine reads its captures through it after every
    // suspension. A temporary closure would be gone by then.
    auto stopping = [&]() -> Routine {
        // The body runs synchronously up to here, before StartRoutine has returned and self is
        // assigned. This wait makes sure the handle is set when StopRoutine uses it.
        co_await Wait::NextFrame();
        // Stopping does not cut the running body short: it continues to its next wait and is not
        // resumed from there, so "stopped" is recorded and "ran on" is not.
        host.StopRoutine(self);
        steps.push_back("stopped");
        co_await Wait::NextFrame();
        steps.push_back("ran on");
    };
    self = host.StartRoutine(stopping());
    Frames(3);
    EXPECT_THAT(steps, ElementsAre("stopped"));
}

} // namespace
