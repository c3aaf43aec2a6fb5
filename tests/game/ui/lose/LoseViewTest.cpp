/*
 * Checks the results view after a lost run: its figures, the record, the progress towards the next
 * score vehicle, the rewarded ad and the ways out. A test stores totals, may play a run, shows the
 * view and then moves time forward to look at each stage of the timed celebrations. What the view
 * asks of others is read from the calls in Hub, and the restart and home requests from Flow, which
 * the fixture fills through two event handlers. Stored values change at once while the matching
 * effects follow later, so many tests check the store first and the widgets after a wait.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/MenuViewTestWorld.h"
#include "game/ui/RunFigures.h"

#include "game/core/Events.h"
#include "game/ui/ProgressViewTransition.h"
#include "game/ui/lose/LoseViewController.h"
#include "game/ui/lose/LoseViewRefs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace game;
using engine::AdCompletionState;
using samples::Vehicle;

namespace {

// The key under which the fake ads service is told how a rewarded show ends or that it fails.
constexpr const char* kRewarded = "Rewarded_Android";

// The results view's own template over a catalogue whose next vehicle earned by score is the Viper
// (5000) and then the Comet (8000); the Rookie is selected. The flow steps asked for are written down.
class LoseViewTest : public MenuViewTestWorld {
protected:
    // The Cabbie costs less than the Viper but is bought with coins, so the progress panel has to
    // pass over it and offer the Viper.
    LoseViewTest() {
        Configs::ShopConfig = samples::Shop({
            Vehicle("Vehicles/Rookie", ItemState::Selected),
            Vehicle("Vehicles/Cabbie", ItemState::Locked, UnlockType::Coin, 500),
            Vehicle("Vehicles/Viper", ItemState::Locked, UnlockType::ScoresProgression, 5000),
            Vehicle("Vehicles/Comet", ItemState::Locked, UnlockType::ScoresProgression, 8000),
        });
        Listen(true);
    }
    ~LoseViewTest() override { Listen(false); }

    // Throws if the view shown is not the results view.
    LoseViewController& Lose() { return dynamic_cast<LoseViewController&>(ShownView(View::Lose)); }
    LoseViewRefs& Refs() { return *Lose().GetComponent<LoseViewRefs>(); }
    const Item& ItemOf(const std::string& key) { return *Configs::Get(Configs::ShopConfig).GetItem(key); }
    // Shows the results and lets the template arrive; `Seconds` later counts from the showing.
    void ShowResults() {
        Events::ShowView(View::Lose);
        Frames(2);
    }
    // Counts exact matches, so a test can ask for one call and no more, or for none.
    int Saw(const std::string& call) const {
        return static_cast<int>(std::count(Hub.Calls.begin(), Hub.Calls.end(), call));
    }
    // Compares the panel's size exactly with the template's ProgressMaximized rectangle and also
    // wants the Unlocked object on, so it is still false while the panel is moving.
    bool PanelMaximized() {
        const auto* panel = Refs().UnlockProgressTransition->GetComponent<engine::RectTransform>();
        const auto* maximized = Lose()
                                    .GetGameObject()
                                    .GetTransform()
                                    .Find("ProgressMaximized")
                                    ->GetGameObject()
                                    .GetComponent<engine::RectTransform>();
        return panel->SizeDelta == maximized->SizeDelta && Active(Unlocked());
    }
    engine::GameObject* Unlocked() {
        return &Lose().GetGameObject().GetTransform().Find("Progress/Unlocked")->GetGameObject();
    }
    float Fill() { return Refs().ItemProgressBar->FillAmount(); }

    std::vector<std::string> Flow;

private:
    void OnRestart() { Flow.emplace_back("GameRestart"); }
    void OnHome() { Flow.emplace_back("ReturnToHome"); }
    // Builds equal delegates on both calls; removal works because object and method match those
    // added. Leaving them subscribed would have the events call into a destroyed fixture.
    void Listen(bool add) {
        const Delegate<void()> restart(this, &LoseViewTest::OnRestart);
        const Delegate<void()> home(this, &LoseViewTest::OnHome);
        Events::OnGameRestart = add ? Events::OnGameRestart + restart : Events::OnGameRestart - restart;
        Events::OnReturnToHome = add ? Events::OnReturnToHome + home : Events::OnReturnToHome - home;
    }
};

TEST_F(LoseViewTest, ItShowsTheRunsFiguresTheStoredTotalsAndAsksForAnInterstitial) {
    SetCoins(250);
    Events::SetValue(Value::BestScore, 900);
    PlayRun(7, 3);
    // Wipes the calls made during the run, so what is counted below belongs to the showing.
    Hub.Calls.clear();
    ShowResults();
    EXPECT_EQ(Saw("ShowInterstitial"), 1);
    ASSERT_EQ(Hub.Interstitials.size(), 1u);
    EXPECT_FALSE(Hub.Interstitials[0]) << "without a callback";
    EXPECT_EQ(Refs().StatsEnemyKillText->Content, "7");
    EXPECT_EQ(Refs().StatsFlipsText->Content, "3");
    // Seven kills give 70 points, ten for each.
    EXPECT_EQ(Refs().StatsCurrentScoresText->Content, "70");
    EXPECT_EQ(Refs().StatsCoinsText->Content, "35");
    EXPECT_EQ(Refs().BestScoreText->Content, "900");
    EXPECT_EQ(Refs().CurrentScoreText->Content, "Current: 70");
    // Still the stored 250: the run's 35 coins are listed in the statistics but are not part of
    // the total yet.
    EXPECT_EQ(Refs().HeaderTotalCoinsText->Content, "250");
    EXPECT_EQ(Refs().HeaderTotalScoreText->Content, "900");
    EXPECT_EQ(Refs().RewardedCoinstext->Content, "+100");
    EXPECT_TRUE(Refs().RewardedVideoButton->IsInteractable());
    EXPECT_FALSE(Active(&Refs().HighlightParticles->GetGameObject()));
    EXPECT_FALSE(Active(Refs().NewRecordText.Get()));
}

// The flow brings the view up before the score keeper has stored the lost run's coins.
TEST_F(LoseViewTest, TheHeaderKeepsUpWithCoinsStoredWhileTheViewIsUp) {
    SetCoins(250);
    ShowResults();
    SetCoins(285);
    EXPECT_EQ(Refs().HeaderTotalCoinsText->Content, "285");
    // The controller's own count has to move along with the text.
    EXPECT_EQ(Lose().m_tempCoins, 285);
}

TEST_F(LoseViewTest, ABetterScoreIsRecordedAtOnceAndCelebratedAfterwards) {
    Events::SetValue(Value::BestScore, 1000);
    // 120 kills make 1200 points, which beats the stored 1000.
    PlayRun(120, 0);
    Hub.Calls.clear();
    ShowResults();
    EXPECT_EQ(Events::GetValue(Value::BestScore), 1200);
    EXPECT_EQ(Saw("ValueChanged BestScore 1200"), 1);
    EXPECT_EQ(Refs().BestScoreText->Content, "1200");
    EXPECT_EQ(Refs().HeaderTotalScoreText->Content, "1200");
    // Nothing is celebrated 2.4 s after the showing. The text and sound have come by 2.55 s, and
    // the particles follow by 3.05 s.
    Seconds(2.4);
    EXPECT_FALSE(Active(Refs().NewRecordText.Get()));
    EXPECT_EQ(Saw("PlayAudio NewScoreRecord"), 0);
    Seconds(0.15);
    EXPECT_TRUE(Active(Refs().NewRecordText.Get()));
    EXPECT_EQ(Saw("PlayAudio NewScoreRecord"), 1);
    EXPECT_FALSE(Active(Refs().NewRecordParticles.Get()));
    Seconds(0.5);
    EXPECT_TRUE(Active(Refs().NewRecordParticles.Get()));
    Seconds(3.0);
    EXPECT_EQ(Saw("ValueChanged BestScore 1200"), 1) << "written once per showing";
}

TEST_F(LoseViewTest, AScoreEqualToTheBestIsNoRecord) {
    Events::SetValue(Value::BestScore, 70);
    PlayRun(7, 0);
    Hub.Calls.clear();
    ShowResults();
    // Waits well past the time at which a real record would have shown its text and particles.
    Seconds(5.0);
    EXPECT_EQ(Saw("ValueChanged BestScore 70"), 0);
    EXPECT_EQ(Saw("PlayAudio NewScoreRecord"), 0);
    EXPECT_FALSE(Active(Refs().NewRecordText.Get()));
    EXPECT_FALSE(Active(Refs().NewRecordParticles.Get()));
    EXPECT_EQ(Refs().BestScoreText->Content, "70");
}

TEST_F(LoseViewTest, HalfTheRequiredScoreFillsHalfTheBarAndUnlocksNothing) {
    // 2500 of the Viper's 5000 is a fill of 0.5. The run's 70 points do not raise the best score,
    // so the share stays exact.
    Events::SetValue(Value::BestScore, 2500);
    PlayRun(7, 0);
    Hub.Calls.clear();
    ShowResults();
    EXPECT_EQ(Refs().ItemPriceText->Content, "Required Score: 5000");
    EXPECT_EQ(Refs().ItemUnlockImage->Sprite, "");
    EXPECT_FALSE(Refs().UnlockButton->IsInteractable());
    // The bar is still empty at 1.4 s, on its way at 2.0 s and at rest by 3.0 s.
    Seconds(1.4);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    Seconds(0.6);
    EXPECT_GT(Fill(), 0.0f);
    EXPECT_LT(Fill(), 0.5f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Refs().ItemProgressBar->GetTransform().LocalScale(), engine::Vector3(1.0f))
        << "the shake settles when the bar is filled";
    // Runs on to 7 s, beyond the moment an unlock would have been celebrated, so the checks below
    // show that none is coming.
    Seconds(4.0);
    EXPECT_TRUE(ItemOf("Vehicles/Viper").IsLocked());
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsSelected());
    EXPECT_FALSE(Active(Refs().ItemUnlockParticles.Get()));
    EXPECT_FALSE(Active(&Refs().HighlightParticles->GetGameObject()));
    EXPECT_EQ(Saw("PlayAudio VehicleUnlock"), 0);
    EXPECT_FALSE(PanelMaximized());
}

TEST_F(LoseViewTest, ABestScoreAboveTheCostUnlocksAndSelectsTheVehicleWithItsCelebration) {
    // 6000 is more than the 5000 required, yet the bar stops at 1.0 and not at 1.2.
    Events::SetValue(Value::BestScore, 6000);
    PlayRun(7, 0);
    Hub.Calls.clear();
    ShowResults();
    EXPECT_TRUE(Refs().UnlockButton->IsInteractable());
    Seconds(1.5 + 1.05); // the fill has ended
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // The vehicle is already selected when the fill ends, before any particles or sound.
    EXPECT_TRUE(ItemOf("Vehicles/Viper").IsSelected());
    EXPECT_TRUE(ItemOf("Vehicles/Rookie").IsUnlocked()) << "the old vehicle stays owned";
    EXPECT_TRUE(ItemOf("Vehicles/Comet").IsLocked()) << "one vehicle per showing";
    EXPECT_FALSE(Active(&Refs().HighlightParticles->GetGameObject()));
    Seconds(1.0);
    EXPECT_TRUE(Active(&Refs().HighlightParticles->GetGameObject())) << "a second after the fill";
    EXPECT_FALSE(Active(Refs().ItemUnlockParticles.Get()));
    EXPECT_EQ(Saw("PlayAudio VehicleUnlock"), 0);
    Seconds(0.5); // 2.5 s after the fill started
    EXPECT_TRUE(Active(Refs().ItemUnlockParticles.Get()));
    EXPECT_EQ(Saw("PlayAudio VehicleUnlock"), 1);
    EXPECT_FALSE(PanelMaximized());
    // The panel starts to grow about a second after the unlock effects and needs kMoveSeconds to
    // arrive; the last 0.1 s is slack.
    Seconds(1.0 + ProgressViewTransition::kMoveSeconds + 0.1);
    EXPECT_TRUE(PanelMaximized());
}

TEST_F(LoseViewTest, WithEveryScoreVehicleOwnedThePanelKeepsItsTemplate) {
    // With the Viper and the Comet owned, only the Cabbie is left locked, and as a coin vehicle it
    // does not count here. The bar stays empty although 9000 exceeds both score costs.
    ItemOf("Vehicles/Viper").UnlockItem();
    ItemOf("Vehicles/Comet").UnlockItem();
    Events::SetValue(Value::BestScore, 9000);
    ShowResults();
    Seconds(6.0);
    EXPECT_EQ(Refs().ItemPriceText->Content, "Every score vehicle is yours");
    EXPECT_FALSE(Refs().UnlockButton->IsInteractable());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(LoseViewTest, AWatchedAdPaysTheBonusOnceAndItsCoinsCountUpToTheStoredTotal) {
    SetCoins(250);
    ShowResults();
    Seconds(1.1);
    Hub.Calls.clear();
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    // The bonus of 100 is stored at the press, while the header waits for the particles.
    EXPECT_EQ(Coins(), 350);
    EXPECT_FALSE(Refs().RewardedVideoButton->IsInteractable());
    EXPECT_TRUE(Active(&Refs().CoinsRewardParticles->GetGameObject()));
    EXPECT_EQ(Refs().HeaderTotalCoinsText->Content, "250") << "the coins have yet to arrive";
    std::vector<int> shown;
    // The limit of 240 frames ends the loop if the particles do not stop.
    for (int frame = 0; frame < 240 && Refs().CoinsRewardParticles->IsPlaying(); ++frame) {
        Frames(1);
        shown.push_back(std::stoi(Refs().HeaderTotalCoinsText->Content));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // At least one value strictly between 250 and 350 must appear, or the total would have jumped
    // instead of counting up.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int c) { return c > 250 && c < 350; }), 0);
    EXPECT_EQ(Refs().HeaderTotalCoinsText->Content, "350");
    EXPECT_EQ(Saw("PlayAudio CoinsCollection"), 1);
    Seconds(1.0);
    EXPECT_EQ(Refs().HeaderTotalCoinsText->GetTransform().LocalScale(), engine::Vector3(1.0f));
    EXPECT_FALSE(Press(*Refs().RewardedVideoButton)) << "once per showing";
    EXPECT_EQ(Coins(), 350);
}

// However many particles the widget flies, the header ends on what is stored.
TEST_F(LoseViewTest, TheHeaderEndsOnTheStoredTotalWhateverTheParticleCount) {
    SetCoins(250);
    ShowResults();
    // 37 coins do not divide evenly among 20 particles, so rounded shares alone could miss the
    // total; it must still end on 250 + 37 = 287.
    Lose().m_adReward = 37;
    Refs().CoinsRewardParticles->Count = 20;
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    Seconds(4.0);
    EXPECT_EQ(Coins(), 287);
    EXPECT_EQ(Refs().HeaderTotalCoinsText->Content, "287");
}

TEST_F(LoseViewTest, AnAdNotWatchedToTheEndPaysNothing) {
    SetCoins(250);
    ShowResults();
    Ads.ShowOutcomes[kRewarded] = AdCompletionState::Skipped;
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    // Removes the skipped outcome, so the second press meets only the failing show. Both kinds of
    // unpaid ad are covered by the checks that follow.
    Ads.ShowOutcomes.clear();
    Ads.FailingShows.insert(kRewarded);
    Frames(2);
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    EXPECT_EQ(Coins(), 250);
    EXPECT_TRUE(Refs().RewardedVideoButton->IsInteractable());
    EXPECT_FALSE(Active(&Refs().CoinsRewardParticles->GetGameObject()));
}

TEST_F(LoseViewTest, TheBonusIsOfferedAgainAtTheNextShowing) {
    SetCoins(0);
    ShowFully(View::Lose);
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    // Hiding the view must also switch the reward particles off, so they are not still flying at
    // the next showing.
    Events::HideView(View::Lose);
    EXPECT_FALSE(Active(&Refs().CoinsRewardParticles->GetGameObject()));
    Seconds(1.1);
    ShowFully(View::Lose);
    Frames(2);
    ASSERT_TRUE(Press(*Refs().RewardedVideoButton));
    // Two showings with one bonus of 100 each.
    EXPECT_EQ(Coins(), 200);
}

// Button picks the button to press, and Step is the entry expected in Flow.
struct ExitCase {
    const char* Button;
    const char* Step;
};

class LoseExitTest : public LoseViewTest, public ::testing::WithParamInterface<ExitCase> {};

// One press, one step: the leaving view's buttons change nothing more.
TEST_P(LoseExitTest, EachWayOutAsksTheFlowOnce) {
    ShowFully(View::Lose);
    // Any name other than Restart selects the close button.
    engine::Button& button =
        std::string(GetParam().Button) == "Restart" ? *Refs().RestartButton : *Refs().CloseButton;
    ASSERT_TRUE(Press(button));
    EXPECT_EQ(Flow, std::vector<std::string>{GetParam().Step});
    EXPECT_EQ(Saw("PlayAudio GenericUiClick"), 1);
    Events::ShowView(View::Home); // what the flow's step brings up
    // The button still takes the press while its view is leaving, but the flow must not be asked a
    // second time.
    ASSERT_TRUE(Press(button));
    EXPECT_EQ(Flow.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LoseExitTest,
                         ::testing::Values(ExitCase{"Restart", "GameRestart"},
                                           ExitCase{"Close", "ReturnToHome"}));

TEST_F(LoseViewTest, TheBackKeyGoesHome) {
    ShowFully(View::Lose);
    // Escape takes the same way out as the close button.
    TapKey(engine::Key::Escape);
    EXPECT_EQ(Flow, std::vector<std::string>{"ReturnToHome"});
}

} // namespace
