/*
 * Checks the slow motion that events request: the time scale falls to 0.1 over the requested
 * duration and recovers over the same time again, while the camera zooms in and back out. The
 * fixture builds a rig with one virtual camera, runs a frame, and can make requests that note when
 * their callbacks run. Moments are measured in unscaled time, since the sequences themselves
 * change the scale. Further tests cover overlapping requests, screen orientation and pauses, where
 * the test itself sets the time scale as the game controller would.
 */
#include "game/core/GameTestWorld.h"

#include "game/camera/SlomoCameraController.h"
#include "game/core/Events.h"
#include "game/core/SlowmoData.h"
#include "game/vehicle/VehicleTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <gmock/gmock.h>

#include <optional>

using namespace game;

namespace {

const char* const kRig = R"({
  "name": "CameraRig",
  "children": [{"name": "Follow", "components": [{"type": "VirtualCamera", "FieldOfView": 60}]}],
  "components": [{"type": "SlomoCameraController", "m_landscaleFOV": 60, "m_portaitFOV": 75, "CM_VirtualCam": "Follow"}]
})";

class SlomoCameraControllerTest : public GameTestWorld {
protected:
    SlomoCameraControllerTest() {
        engine::RegisterEngineTypes();
        RegisterVehicleTypes();
        Assets.Write("CameraRig", kRig);
        std::string error;
        engine::AssetPtr rig = engine::Assets::LoadNow("CameraRig", error);
        engine::GameObject* root = engine::Instantiate(*rig);
        Camera = root->GetTransform().Find("Follow")->GetGameObject().GetComponent<engine::VirtualCamera>();
        // Gives the controller its first frame before any request, because the zoom is worked out
        // from the field of view found then.
        Frames(1);
    }

    double Now() const { return engine::Time::UnscaledSinceStart(); }

    // A request that notes the real time of its two callbacks.
    SlowmoData Request(float duration) {
        // The callbacks write into this fixture, so a request must not outlive the test that made
        // it.
        return SlowmoData(
            duration, 0.25f, nullptr, [this] { StartedAt = Now(); }, [this] { EndedAt = Now(); });
    }

    engine::VirtualCamera* Camera = nullptr;
    // Empty means that the callback has not run yet, which a plain number could not tell apart
    // from a time of zero.
    std::optional<double> StartedAt;
    std::optional<double> EndedAt;
};

} // namespace

TEST_F(SlomoCameraControllerTest, AFlipRequestSlowsTheGameForOneSecondAndRecoversInTheNext) {
    const double requested = Now();
    Events::ActivateSlomo(Request(1.0f));
    ASSERT_TRUE(StartedAt);
    // Exact equality holds because the callback runs inside the event call, before another frame
    // can move the clock.
    EXPECT_EQ(*StartedAt, requested) << "OnStart runs before anything else changes";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    Seconds(0.5);
    EXPECT_LT(engine::Time::TimeScale(), 0.9f);
    EXPECT_GT(engine::Time::TimeScale(), 0.1f);
    Seconds(0.5);
    EXPECT_NEAR(engine::Time::TimeScale(), 0.1f, 1e-4f);
    EXPECT_NEAR(Camera->FieldOfView, 40.0f, 1e-3f) << "zoomed to the first frame's view divided by 1.5";
    EXPECT_FALSE(EndedAt);

    Seconds(1.0);
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
    EXPECT_NEAR(Camera->FieldOfView, 60.0f, 1e-3f);
    ASSERT_TRUE(EndedAt);
    // One second down and one second up make two. The end can only be noticed on a frame, so it
    // may come up to about a frame late.
    EXPECT_NEAR(*EndedAt - requested, 2.0, 1.5 * kFrame);
}

TEST_F(SlomoCameraControllerTest, AWreckRequestEndsSixSecondsOfRealTimeLater) {
    const double requested = Now();
    Events::ActivateSlomo(Request(3.0f));
    // A duration of 3 gives 3 s down and 3 s up. Checking at 5.9 s and again at 6.1 s brackets the
    // end from both sides.
    Seconds(5.9);
    EXPECT_FALSE(EndedAt);
    Seconds(0.2);
    ASSERT_TRUE(EndedAt);
    EXPECT_NEAR(*EndedAt - requested, 6.0, 1.5 * kFrame);
}

TEST_F(SlomoCameraControllerTest, APausedRequestStillTakesItsFullUnpausedTime) {
    const double requested = Now();
    Events::ActivateSlomo(Request(1.0f));
    Seconds(0.5);
    Events::DoFireGamePause();
    engine::Time::SetTimeScale(0.0f); // as the game controller does
    const float heldScale = 0.0f;
    Seconds(10.0);
    EXPECT_EQ(engine::Time::TimeScale(), heldScale) << "the paused sequence writes nothing";
    Events::DoFireGameResume();
    engine::Time::SetTimeScale(1.0f);
    // Half a second ran before the pause, so 1.5 s of the 2 s remain. After 1.4 s the request must
    // still be running and after 1.6 s it must be done: 2 s of its own plus 10 s of pause make 12.
    Seconds(1.4);
    EXPECT_FALSE(EndedAt);
    Seconds(0.2);
    ASSERT_TRUE(EndedAt);
    EXPECT_NEAR(*EndedAt - requested, 12.0, 2.5 * kFrame);
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
}

TEST_F(SlomoCameraControllerTest, TheFieldOfViewFollowsTheScreensOrientationOnTheNextFrame) {
    auto& renderer = TheWorld->Service<engine::Renderer>();
    renderer.SetSurfaceSize(720, 1280);
    Frames(1);
    // Portrait takes the rig's value of 75 and landscape its 60. The comparison is exact after a
    // single frame, so the change is a jump and not an easing.
    EXPECT_EQ(Camera->FieldOfView, 75.0f);
    renderer.SetSurfaceSize(1280, 720);
    Frames(1);
    EXPECT_EQ(Camera->FieldOfView, 60.0f);
}

TEST_F(SlomoCameraControllerTest, OverlappingRequestsBothRunToTheirEnds) {
    std::vector<std::string> ended;
    Events::ActivateSlomo(SlowmoData(3.0f, 3.0f, nullptr, nullptr, [&] { ended.push_back("wreck"); }));
    Seconds(0.5);
    Events::ActivateSlomo(SlowmoData(1.0f, 0.25f, nullptr, nullptr, [&] { ended.push_back("flip"); }));
    Seconds(6.0);
    // The wreck starts at 0 s and ends at 6 s; the flip starts at 0.5 s and ends at 2.5 s. The
    // later request therefore finishes first, and neither cancels the other.
    EXPECT_THAT(ended, ::testing::ElementsAre("flip", "wreck"));
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
}

TEST_F(SlomoCameraControllerTest, ARequestWithoutCallbacksOrDurationCompletesAtOnce) {
    Events::ActivateSlomo(SlowmoData(0.0f, 0.0f, nullptr, nullptr, nullptr));
    Frames(3);
    EXPECT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
    EXPECT_FALSE(Logged.ContainsError(""));
}

// The game controller stops time on pause and starts it on resume; the requests take it from there.
TEST_F(SlomoCameraControllerTest, APauseHoldsTimeAtZeroAndAResumeGivesBackWhatTheRequestsWant) {
    struct Case {
        const char* Name;
        float FirstDuration;
        // A negative gap means that there is no second request.
        double Gap; // seconds of real time before the second request, if any
        float SecondDuration;
        double PauseAfter; // seconds of real time after the last request
    };
    // The times pick the phase in which the pause falls. In the third case the flip is 0.2 + 1.2 =
    // 1.4 s old and recovering, while the wreck is 1.2 s into its 3 s of slowing.
    const Case cases[] = {
        {"a flip slowing", 1.0f, -1.0, 0.0f, 0.5},
        {"a flip slowing, then a wreck", 1.0f, 0.2, 3.0f, 0.3},
        {"a flip recovering while a wreck slows", 1.0f, 0.2, 3.0f, 1.2},
        {"a wreck, then a flip", 3.0f, 1.0, 1.0f, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Longer than the 6 s that a wreck takes in full, so whatever the previous case left
        // unfinished ends here and the time scale is back at 1.
        Seconds(7.0); // whatever ran before has ended
        ASSERT_NEAR(engine::Time::TimeScale(), 1.0f, 1e-4f);
        Events::ActivateSlomo(SlowmoData(c.FirstDuration, 0.25f, nullptr, nullptr, nullptr));
        if (c.Gap >= 0.0) {
            Seconds(c.Gap);
            Events::ActivateSlomo(SlowmoData(c.SecondDuration, 3.0f, nullptr, nullptr, nullptr));
        }
        Seconds(c.PauseAfter);
        const float before = engine::Time::TimeScale();
        // Makes sure that a request is really at work; at a scale of 1 the comparison after the
        // resume would prove nothing.
        ASSERT_LT(before, 1.0f);
        engine::Time::SetTimeScale(0.0f);
        Events::DoFireGamePause();
        float highest = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            // The maximum over the whole pause is kept, so a sequence that writes the time scale
            // for a single frame is caught even if it is zero again at the end.
            highest = std::max(highest, engine::Time::TimeScale());
        }
        EXPECT_EQ(highest, 0.0f) << "paused for 3 s";
        engine::Time::SetTimeScale(1.0f);
        Events::DoFireGameResume();
        // The resume has just set the scale to 1, so the requests must write their own value back
        // within this frame. The tolerance covers the bit of progress they make in it.
        Frames(1);
        EXPECT_NEAR(engine::Time::TimeScale(), before, 0.05f);
    }
}
