/*
 * Boots from the first scene and follows the views up to the home view, once with no stored
 * consent and once with an answer already stored. RunUntil steps frames until a condition holds,
 * and the checks after it decide whether it was met or time ran out. The recorded advertising
 * calls show that the consent answer is passed on before anything else.
 */
#include "GameSceneWorld.h"

#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/ui/UiController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiPointer.h"

#include <string>
#include <vector>

using namespace game;

namespace {

// The real first scene and the real game scene with the shipped assets on a fresh preference store, as
// `heatrun` starts with no arguments.
class StartUpFlowTest : public GameSceneWorld {
protected:
    // Frames until `done`, at most `seconds` of them; the frames it took.
    int RunUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so one that already holds returns 0. A limit
        // of 2 seconds gives at most 120 frames, and running out is not reported as a failure.
        int frames = 0;
        for (; frames < seconds * 60 && !done(); ++frames) {
            Frames(1);
        }
        return frames;
    }

    // False too while no view manager is there yet.
    bool Shown(View view) const {
        // The manager is looked up first, so the view query is not made without one.
        return TheWorld->FindObjectOfType<UiController>() && Events::GetIsViewActive(view);
    }
    bool HomeIsUp() const { return Shown(View::Home); }
    bool GameIsIn() const { return TheWorld->FindScene("Game") != nullptr; }
};

TEST_F(StartUpFlowTest, AFirstStartAsksForConsentThenShowsTheSplashThenHomeOverTheLevel) {
    Boot(3);
    RunUntil([this] { return Shown(View::GDPR); }, 2);
    ASSERT_TRUE(Shown(View::GDPR));
    // Time for the splash to appear wrongly if it did not wait for the answer.
    Seconds(1.1);
    EXPECT_FALSE(Shown(View::Splash)) << "nothing goes on before the answer";
    EXPECT_TRUE(Ads.Calls.empty()) << "nor does advertising";

    ASSERT_TRUE(engine::UiPointer::Click("UI/Views/GDPR/Card/Answers/Accept"));
    EXPECT_EQ(Store.GetString("Consent", ""), "1");
    RunUntil([this] { return Shown(View::Splash); }, 1);
    EXPECT_TRUE(Shown(View::Splash));
    const int splashFrames = RunUntil([this] { return GameIsIn(); }, 10);
    // Three seconds are 180 frames at 60 a second; one is allowed for because counting starts with
    // the splash already shown.
    EXPECT_GE(splashFrames, 179) << "the splash's bar takes its three seconds";
    ASSERT_TRUE(GameIsIn());
    EXPECT_EQ(TheWorld->FindScene("Boot"), nullptr) << "the first scene and its views are gone";

    RunUntil([this] { return HomeIsUp() && Player(); }, 2);
    EXPECT_TRUE(HomeIsUp());
    ASSERT_NE(Player(), nullptr) << "the level and the selected vehicle are the home view's backdrop";
    EXPECT_EQ(Events::GetGameState(), GameState::None) << "no run starts on its own";
    ASSERT_FALSE(Ads.Calls.empty());
    EXPECT_EQ(Ads.Calls.front(), "SetMetaData gdpr consent true") << "advertising starts with the answer";
    EXPECT_NE(TheWorld->FindObjectOfType<GameController>(), nullptr);
    Seconds(1);
    // The message after << is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
        << Logged.Texts(engine::LogLevel::Error).front();
}

TEST_F(StartUpFlowTest, ALaterStartGoesStraightToTheSplashAndKeepsTheAnswer) {
    // Stored before Boot, which keeps the preferences, so the start finds an answer already given.
    Store.SetString("Consent", "0");
    Boot(3);
    RunUntil([this] { return Shown(View::Splash); }, 2);
    ASSERT_TRUE(Shown(View::Splash));
    RunUntil([this] { return HomeIsUp(); }, 6);
    ASSERT_TRUE(HomeIsUp());
    EXPECT_EQ(Store.GetString("Consent", ""), "0");
    ASSERT_FALSE(Ads.Calls.empty());
    EXPECT_EQ(Ads.Calls.front(), "SetMetaData gdpr consent false");
    // The view's load would have left this line in the log, so its absence shows that consent was
    // not asked for again, even briefly.
    EXPECT_FALSE(Logged.Contains("View: GDPR Loaded: UI/Views/GDPR (GdprViewController)"));
}

} // namespace
