/*
 * Checks the offer to continue after a run has ended. The fixture sets up a finished run and a
 * best score, then records two separate traces: Flow, for the rewarded continue and the screenshot
 * requests, and Hub.Calls, for views and sounds. Tests bring the view up, clear the trace they
 * care about, press a button or key, and compare the entries that follow. The ad double is told by
 * key whether a showing is skipped or fails.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/MenuViewTestWorld.h"
#include "game/ui/RunFigures.h"

#include "game/core/Events.h"
#include "game/ui/continue/ContinueViewController.h"
#include "game/ui/continue/ContinueViewRefs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace game;
using engine::AdCompletionState;

namespace {

constexpr const char* kRewarded = "Rewarded_Android";

// The continue view's own template after a run of 7 kills and 3 flips (score 70) with a stored best of
// 500, writing down the flow steps it asks for and what it asks of the screenshot card.
class ContinueViewTest : public MenuViewTestWorld {
protected:
    // Listening starts last, so nothing the setup raises ends up in Flow.
    ContinueViewTest() {
        Configs::ShopConfig = samples::Shop({samples::Vehicle("Vehicles/Rookie", ItemState::Selected)});
        Events::SetValue(Value::BestScore, 500);
        PlayRun(7, 3);
        Listen(true);
    }
    // The events are static and the delegates hold this fixture, so they must be taken off before
    // it is destroyed.
    ~ContinueViewTest() override { Listen(false); }

    // Casting to a reference throws std::bad_cast if another controller is showing, so a wrong
    // view fails here and not through a null pointer later.
    ContinueViewController& Continue() {
        return dynamic_cast<ContinueViewController&>(ShownView(View::Continue));
    }
    ContinueViewRefs& Refs() { return *Continue().GetComponent<ContinueViewRefs>(); }

    std::vector<std::string> Flow;

private:
    void OnContinueRewarded() { Flow.emplace_back("GameContinueRewarded"); }
    // std::to_string writes six decimals, so a delay of 0 without blur is recorded as
    // "SemiOpenScreenshot 0.000000".
    void OnSemiOpen(const Action&, float delay, bool blur) {
        Flow.push_back("SemiOpenScreenshot " + std::to_string(delay) + (blur ? " blur" : ""));
    }
    void OnMinimise(const Action&, float delay, bool blur) {
        Flow.push_back("MinimiseScreenshot " + std::to_string(delay) + (blur ? " blur" : ""));
    }
    void Listen(bool add) {
        // Adding and removing build an equal delegate from the same object and method; that is
        // what lets the minus find the entry the plus put in.
        const Delegate<void()> rewarded(this, &ContinueViewTest::OnContinueRewarded);
        Events::OnGameContinueRewarded =
            add ? Events::OnGameContinueRewarded + rewarded : Events::OnGameContinueRewarded - rewarded;
        Events::OnSemiOpenScreenshot.SetSubscribed({this, &ContinueViewTest::OnSemiOpen}, add);
        Events::OnMinimiseScreenshot.SetSubscribed({this, &ContinueViewTest::OnMinimise}, add);
    }
};

TEST_F(ContinueViewTest, ItShowsTheRunJustEndedAndTheBestScoreBeforeItIsRecorded) {
    Events::ShowView(View::Continue);
    Frames(3);
    EXPECT_EQ(Flow, (std::vector<std::string>{"SemiOpenScreenshot 0.000000"})) << "half open, no blur";
    EXPECT_EQ(Refs().EnemyKillText->Content, "7");
    EXPECT_EQ(Refs().FlipsText->Content, "3");
    EXPECT_EQ(Refs().ScoresText->Content, "70");
    EXPECT_EQ(Refs().BestScoreText->Content, "500");
    EXPECT_EQ(Events::GetValue(Value::BestScore), 500) << "the results record a new best, not this view";
    EXPECT_TRUE(Active(&Refs().SkipButton->GetGameObject()));
    EXPECT_FLOAT_EQ(Refs().TimerFill->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(Continue().m_currentTimer, Refs().MaxTimerFill);
    EXPECT_FALSE(Continue().m_startTimer);
    // Three frames leave the view still entering, with the timer full but not started; a further
    // 1.1 seconds takes it past the animation, and only then is the timer flagged as started.
    Seconds(1.1);
    EXPECT_TRUE(Continue().m_startTimer);
}

TEST_F(ContinueViewTest, APlayerWhoTouchesNothingStaysOnTheOfferWithItsTimerFull) {
    ShowFully(View::Continue);
    Seconds(60.0);
    EXPECT_TRUE(Events::GetIsViewActive(View::Continue));
    EXPECT_FLOAT_EQ(Refs().TimerFill->FillAmount(), 1.0f);
    EXPECT_TRUE(Flow.empty() || Flow == std::vector<std::string>{"SemiOpenScreenshot 0.000000"});
    EXPECT_TRUE(Hub.Calls.empty()) << "no view, sound or flow step of its own";
}

TEST_F(ContinueViewTest, ACompletedRewardedAdContinuesTheRunAndBringsTheHudBack) {
    ShowFully(View::Continue);
    Flow.clear();
    ASSERT_TRUE(Press(*Refs().ContinueButton));
    EXPECT_EQ(Flow, std::vector<std::string>{"GameContinueRewarded"});
    // The click sound comes before the HUD is asked for. The two traces are separate lists, so
    // this does not tell whether the reward came before or after the sound.
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"PlayAudio GenericUiClick", "ShowView HUD"}));
}

// An ad closed early, or one that cannot be shown, leaves the offer as it was: the player may try
// again or skip.
TEST_F(ContinueViewTest, ARewardedAdNotWatchedToTheEndLeavesTheOfferAsItWas) {
    ShowFully(View::Continue);
    Flow.clear();
    struct Case {
        const char* Name;
        std::optional<AdCompletionState> Outcome; // none: the showing fails
    };
    for (const Case& c : {Case{"skipped", AdCompletionState::Skipped}, Case{"failed", std::nullopt}}) {
        // Both settings are reset each round, or the skipped outcome of the first case would still
        // be in place when the second sets a failure.
        Ads.ShowOutcomes.clear();
        Ads.FailingShows.clear();
        if (c.Outcome) {
            Ads.ShowOutcomes[kRewarded] = *c.Outcome;
        } else {
            Ads.FailingShows.insert(kRewarded);
        }
        Frames(2);
        ASSERT_TRUE(Press(*Refs().ContinueButton)) << c.Name;
        Seconds(1.5);
        EXPECT_TRUE(Flow.empty()) << c.Name;
        EXPECT_TRUE(Events::GetIsViewActive(View::Continue)) << c.Name;
        EXPECT_TRUE(Refs().ContinueButton->IsInteractable() &&
                    Active(&Refs().ContinueButton->GetGameObject()))
            << c.Name;
        EXPECT_TRUE(Refs().SkipButton->IsInteractable() && Active(&Refs().SkipButton->GetGameObject()))
            << c.Name;
    }
    Ads.ShowOutcomes.clear();
    Ads.FailingShows.clear();
    Frames(2);
    ASSERT_TRUE(Press(*Refs().ContinueButton)) << "a second try that is watched continues";
    EXPECT_EQ(Flow, std::vector<std::string>{"GameContinueRewarded"});
}

TEST_F(ContinueViewTest, SkippingMinimisesTheScreenshotAndShowsTheResults) {
    ShowFully(View::Continue);
    Flow.clear();
    Logged.Clear();
    ASSERT_TRUE(Press(*Refs().SkipButton));
    EXPECT_EQ(Flow, std::vector<std::string>{"MinimiseScreenshot 0.000000"});
    // Here the click sound comes after the view calls, unlike on the continue path. No HUD is up
    // in this test, so the request to hide it is what logs the message checked next.
    EXPECT_EQ(Hub.Calls,
              (std::vector<std::string>{"HideView HUD", "ShowView Lose", "PlayAudio GenericUiClick"}));
    EXPECT_TRUE(Logged.Contains("View: HUD doesn't exist..."));
    EXPECT_FALSE(Events::GetIsViewActive(View::Continue));
}

// The leaving view still takes clicks for its second of animation; they must not bring the results
// up over a run that went on, nor continue a run whose results are up.
TEST_F(ContinueViewTest, ClicksOnTheLeavingViewChangeNothing) {
    ShowFully(View::Continue);
    ASSERT_TRUE(Press(*Refs().SkipButton));
    Flow.clear();
    Hub.Calls.clear();
    // Both presses must still reach their buttons for the test to mean anything; the lists then
    // stay empty, without even a click sound.
    ASSERT_TRUE(Press(*Refs().ContinueButton));
    ASSERT_TRUE(Press(*Refs().SkipButton));
    EXPECT_TRUE(Flow.empty());
    EXPECT_TRUE(Hub.Calls.empty());
}

TEST_F(ContinueViewTest, TheBackKeySkipsToTheResults) {
    ShowFully(View::Continue);
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Hub.Saw("ShowView Lose"));
}

} // namespace
