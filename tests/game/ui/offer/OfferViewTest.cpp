/*
 * Drives the offer card as a player would, with clicks by path and the Escape key, and checks what
 * follows: the coins, the shop's coin text, the log and the calls noted in Hub. The fixture brings
 * up the shop, then the offer over it, and empties both records, so a test starts from 120 coins
 * with nothing noted. A test scripts the next advertisement with NextAd, clicks, and reads the
 * results at once; closing needs more than a second first, for the leave animation.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/MenuViewTestWorld.h"

#include "game/core/Events.h"
#include "game/ui/shop/ShopViewController.h"
#include "game/ui/shop/ShopViewRefs.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace game;
using engine::AdCompletionState;
using samples::Vehicle;

namespace {

constexpr const char* kRewarded = "Rewarded_Android";

// The offer's own template over the real shop, with the real score keeper and advertising part.
class OfferViewTest : public MenuViewTestWorld {
protected:
    // Both configs are set before the shop is shown over them. From 120 coins, one watched
    // advertisement leads to 170 and a second to 220, the totals the tests look for.
    OfferViewTest() {
        Configs::LevelsConfig = samples::Levels({samples::Level("Levels/Downtown", LevelState::Selected)});
        Configs::ShopConfig =
            samples::Shop({Vehicle("Vehicles/Rookie", ItemState::Selected),
                           Vehicle("Vehicles/Cabbie", ItemState::Locked, UnlockType::Coin, 500)});
        SetCoins(120);
        ShowFully(View::Shop);
        ShowOffer();
    }

    // The overlay flag keeps the shop up underneath. The records are emptied last, after the card
    // has come in, so that the calls and log lines of the set-up don't spoil a test's exact
    // comparisons.
    void ShowOffer() {
        Events::ShowView(View::Offer, true);
        Frames(3);
        Seconds(1.1);
        Hub.Calls.clear();
        Logged.Clear();
    }
    // The cast is to a reference, so a shop view of another class throws here instead of giving
    // null.
    std::string ShopCoinsText() {
        return dynamic_cast<ShopViewController&>(ShownView(View::Shop))
            .GetComponent<ShopViewRefs>()
            ->CoinsText->Content;
    }
    static bool Click(const std::string& button) {
        return engine::UiPointer::Click("Views/Offer/Card/" + button);
    }
    // The next rewarded advertisement ends this way; none: it fails to show.
    void NextAd(std::optional<AdCompletionState> outcome) {
        // Both are cleared first, so that what one case scripted can't decide the next.
        Ads.ShowOutcomes.clear();
        Ads.FailingShows.clear();
        if (outcome) {
            Ads.ShowOutcomes[kRewarded] = *outcome;
        } else {
            Ads.FailingShows.insert(kRewarded);
        }
        Frames(2); // the placement reloads after each showing
    }
    static void Unwatched(const AdCallback& callback) { callback(false); }
};

TEST_F(OfferViewTest, ItComesUpOverTheShopWhichStaysUpUnderItsShade) {
    EXPECT_TRUE(Events::GetIsViewActive(View::Offer));
    EXPECT_TRUE(Events::GetIsViewActive(View::Shop));
    EXPECT_FALSE(engine::UiPointer::Click("Views/Shop/ReturnButton")) << "touches stop at the offer";
    EXPECT_TRUE(Hub.Calls.empty());
}

TEST_F(OfferViewTest, EachWatchedAdvertisementAddsFiftyCoinsAndTheOfferStaysOpen) {
    // The totals build on each other: 120 + 50 = 170, then 170 + 50 = 220.
    for (const int total : {170, 220}) {
        NextAd(AdCompletionState::Completed);
        ASSERT_TRUE(Click("GetCoins"));
        EXPECT_EQ(Coins(), total);
        EXPECT_EQ(ShopCoinsText(), std::to_string(total)) << "the shop below shows the new total";
        EXPECT_TRUE(Logged.Contains("TotalCoin : " + std::to_string(total)));
        EXPECT_TRUE(Events::GetIsViewActive(View::Offer));
    }
    EXPECT_EQ(Ads.CallsStartingWith("Show Rewarded").size(), 2u);
    // Compared whole and in order: a click sound and then the value change for each press, with no
    // view call among them.
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"PlayAudio GenericUiClick", "ValueChanged Coin 170",
                                                   "PlayAudio GenericUiClick", "ValueChanged Coin 220"}));
}

TEST_F(OfferViewTest, AnAdvertisementSkippedOrFailedChangesNothing) {
    struct Case {
        const char* Name;
        std::optional<AdCompletionState> Outcome;
    };
    for (const Case& c : {Case{"skipped", AdCompletionState::Skipped}, Case{"failed", std::nullopt}}) {
        NextAd(c.Outcome);
        ASSERT_TRUE(Click("GetCoins")) << c.Name;
        EXPECT_EQ(Coins(), 120) << c.Name;
        EXPECT_EQ(ShopCoinsText(), "120") << c.Name;
        EXPECT_FALSE(Logged.Contains("TotalCoin")) << c.Name;
        EXPECT_TRUE(Events::GetIsViewActive(View::Offer)) << c.Name;
    }
}

// The advertising part reports only watched advertisements; an answer of "not watched" from any other
// gives nothing either.
TEST_F(OfferViewTest, AnAdvertisementReportedUnwatchedChangesNothing) {
    // With the real advertising part off, Unwatched gives the answer. The request is raised and
    // answered inside the click, so the listener can be taken off right after it.
    AdsPart->SetActive(false);
    Events::OnShowRewarded.Subscribe(&OfferViewTest::Unwatched);
    ASSERT_TRUE(Click("GetCoins"));
    Events::OnShowRewarded.Unsubscribe(&OfferViewTest::Unwatched);
    EXPECT_EQ(Coins(), 120);
    EXPECT_FALSE(Hub.Saw("ValueChanged Coin 170"));
}

TEST_F(OfferViewTest, BackUncoversTheShopOnceHoweverOftenItIsClicked) {
    ASSERT_TRUE(Click("Back"));
    ASSERT_TRUE(Click("Back")) << "still live while it leaves";
    // Two clicks landed, but one sound and one hide were asked for: the second press had no
    // effect.
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"PlayAudio GenericUiClick", "HideView Offer"}));
    EXPECT_FALSE(Logged.ContainsError("doesn't exist"));
    Seconds(1.1);
    EXPECT_FALSE(Events::GetIsViewActive(View::Offer));
    EXPECT_TRUE(Events::GetIsViewActive(View::Shop));
    EXPECT_TRUE(engine::UiPointer::Click("Views/Shop/ReturnButton")) << "the shop takes touches again";
}

// One press goes back one step: the offer, then the shop.
TEST_F(OfferViewTest, TheBackKeyClosesTheOfferFirstAndThenTheShop) {
    TapKey(engine::Key::Escape);
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"PlayAudio GenericUiClick", "HideView Offer"}));
    EXPECT_TRUE(Events::GetIsViewActive(View::Shop));
    Seconds(1.1);
    Hub.Calls.clear();
    TapKey(engine::Key::Escape);
    EXPECT_TRUE(Hub.Saw("ShowView Home"));
}

} // namespace
