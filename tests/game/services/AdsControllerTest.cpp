/*
 * Tests the advertisement controller against a scripted network that records each call it
 * receives. Requests go in through the event hub, as the game makes them, and results are read
 * from four places: the network's call list, the log, the callback's answers and the count of
 * rewards. Initialisation has to come first, since it is what loads the placements. The scripted
 * network answers within the call unless loads are held, so most tests need no frames to pass.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/data/Prefs.h"
#include "game/services/AdsController.h"

#include <optional>
#include <string>
#include <vector>

using namespace game;
using engine::AdCompletionState;
using Strings = std::vector<std::string>;

namespace {

// The placements are listed banner first, while the expected loads run rewarded, interstitial,
// banner. The order of loading therefore cannot come from this list. TestMode false is what
// appears as "live" in the initialise call.
constexpr const char* kSettings = R"({
  "GameId": "test-game", "TestMode": false,
  "Placements": [{"Id": "Banner_Android", "Format": "Banner"},
                 {"Id": "Interstitial_Android", "Format": "Interstitial"},
                 {"Id": "Rewarded_Android", "Format": "Rewarded"}]
})";

// Answers of one advertisement's callback, in order.
struct CallbackLog {
    // An empty list means the callback never ran, which the tests keep apart from an answer of
    // false. The callback holds a pointer to this log, so the log must stay alive as long as the
    // callback may still be called.
    std::vector<bool> Answers;
    AdCallback Callback() {
        return [this](bool completed) { Answers.push_back(completed); };
    }
};

class AdsControllerTest : public GameTestWorld {
protected:
    AdsControllerTest() {
        // The settings are written before the controller exists, so they are in place whenever it
        // reads them.
        Assets.Write("Settings/Ads", kSettings);
        Controller = &Create("Ads").AddComponent<AdsController>();
        Events::OnRewarded.Subscribe({this, &AdsControllerTest::CountReward});
    }
    ~AdsControllerTest() override { Events::OnRewarded.Unsubscribe({this, &AdsControllerTest::CountReward}); }

    void CountReward() { ++Rewards; }

    // Initialised, with every placement loaded, and the calls so far forgotten.
    void Ready() {
        // Clearing comes after initialisation, so a load counted later in a test is a reload and
        // not one of the first loads.
        Events::DoInitAds();
        Ads.Calls.clear();
        Logged.Clear();
    }

    AdsController* Controller = nullptr;
    int Rewards = 0;
};

TEST_F(AdsControllerTest, InitialisingSendsTheConsentThenTheSettingsAndLoadsEveryPlacement) {
    struct Case {
        std::optional<int> Consent;
        const char* Sent;
    };
    // Consent is sent as true for a stored 1 or 7, and as false for 0 or when nothing is stored.
    // The store is emptied for each row so that the previous row's choice does not carry over.
    for (const Case& c : {Case{std::nullopt, "false"}, Case{0, "false"}, Case{1, "true"}, Case{7, "true"}}) {
        Store.DeleteAll();
        Ads.Calls.clear();
        if (c.Consent) {
            Prefs::SetInt("Consent", *c.Consent);
        }
        Events::DoInitAds();
        // The whole call list is compared, so the order counts: the consent has to reach the
        // network before Initialize does.
        EXPECT_EQ(Ads.Calls, (Strings{std::string("SetMetaData gdpr consent ") + c.Sent,
                                      "Initialize test-game live", "Load Rewarded_Android",
                                      "Load Interstitial_Android", "LoadBanner Banner_Android"}))
            << "consent " << c.Consent.value_or(-1);
    }
    EXPECT_TRUE(Logged.Contains("Ads Initilized."));
    EXPECT_TRUE(Logged.Contains("Ads initialization complete."));
    EXPECT_TRUE(Logged.Contains("Rewarded Ad Loaded."));
    EXPECT_TRUE(Logged.Contains("Interstitial Ad Loaded."));
    EXPECT_TRUE(Logged.Contains("Banner loaded"));
}

TEST_F(AdsControllerTest, ASecondInitialisationSendsTheNewChoice) {
    Events::DoInitAds();
    Prefs::SetInt("Consent", 1);
    Events::DoInitAds();
    // Nothing is stored the first time, which sends false. The second initialisation must read the
    // preference again, not reuse what it sent before.
    EXPECT_EQ(Ads.CallsStartingWith("SetMetaData"),
              (Strings{"SetMetaData gdpr consent false", "SetMetaData gdpr consent true"}));
    EXPECT_EQ(Ads.CallsStartingWith("Initialize").size(), 2u);
}

TEST_F(AdsControllerTest, AFailedInitialisationIsLoggedAndLoadsNothing) {
    Ads.InitializationFailure = ScriptedAdNetwork::Failure{
        static_cast<int>(engine::AdInitializationError::AdBlocker), "blocked by the viewer"};
    Events::DoInitAds();
    EXPECT_TRUE(Logged.Contains("Error: AdBlocker blocked by the viewer"));
    EXPECT_FALSE(Logged.Contains("Ads initialization complete."));
    // The prefix "Load" also matches "LoadBanner", so this one check covers the banner too.
    EXPECT_TRUE(Ads.CallsStartingWith("Load").empty());
}

TEST_F(AdsControllerTest, ARewardedAdvertisementRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* Name;
        std::optional<AdCompletionState> Outcome; // none: the showing fails
        int Rewards;
        std::vector<bool> Answers;
        const char* Line;
    };
    // Only the completed row rewards and answers. The other three leave the callback uncalled
    // instead of answering false, which differs from interstitials. For skipped and unknown, the
    // expected line is merely that the showing started.
    const Case cases[] = {
        {"completed", AdCompletionState::Completed, 1, {true}, "Rewarded Ad Complete."},
        {"skipped", AdCompletionState::Skipped, 0, {}, "Rewarded Ad Started."},
        {"unknown", AdCompletionState::Unknown, 0, {}, "Rewarded Ad Started."},
        {"failed", std::nullopt, 0, {}, "Rewarded Ad Failed To Show."},
    };
    for (const Case& c : cases) {
        Ready();
        Rewards = 0;
        // A placement left in this set by an earlier row would go on failing, whatever outcome is
        // scripted for it.
        Ads.FailingShows.clear();
        if (c.Outcome) {
            Ads.ShowOutcomes["Rewarded_Android"] = *c.Outcome;
        } else {
            Ads.FailingShows.insert("Rewarded_Android");
        }
        CallbackLog callback;
        Events::DoShowRewarded(callback.Callback());
        EXPECT_EQ(Rewards, c.Rewards) << c.Name;
        EXPECT_EQ(callback.Answers, c.Answers) << c.Name;
        EXPECT_TRUE(Logged.Contains(c.Line)) << c.Name;
        EXPECT_EQ(Logged.Contains("Rewarded Ad Complete."), c.Rewards == 1) << c.Name;
        // A started showing has its replacement loading at once.
        EXPECT_EQ(Ads.CallsStartingWith("Load Rewarded_Android").size(), c.Outcome ? 1u : 0u) << c.Name;
    }
}

TEST_F(AdsControllerTest, AnInterstitialAnswersTrueWhenItEndsAndFalseWhenItCannotShow) {
    struct Case {
        const char* Name;
        std::optional<AdCompletionState> Outcome; // none: the showing fails
        std::vector<bool> Answers;
    };
    // Skipping counts as an ending for an interstitial, so it answers true like a completed one.
    // Only the showing that fails answers false, and none of the three gives a reward.
    const Case cases[] = {{"completed", AdCompletionState::Completed, {true}},
                          {"skipped", AdCompletionState::Skipped, {true}},
                          {"failed", std::nullopt, {false}}};
    for (const Case& c : cases) {
        Ready();
        Ads.FailingShows.clear();
        if (c.Outcome) {
            Ads.ShowOutcomes["Interstitial_Android"] = *c.Outcome;
        } else {
            Ads.FailingShows.insert("Interstitial_Android");
        }
        CallbackLog callback;
        Events::DoShowInterstitial(callback.Callback());
        EXPECT_EQ(callback.Answers, c.Answers) << c.Name;
        EXPECT_EQ(Rewards, 0) << c.Name;
    }
}

TEST_F(AdsControllerTest, AnInterstitialWithoutACallbackCompletesQuietlyAndReloads) {
    Ready();
    CallbackLog earlier;
    Ads.FailingShows.insert("Interstitial_Android");
    // This failed request uses up the first callback with false. If the controller still held on
    // to it, the showing below would add a second answer, true, to the same log.
    Events::DoShowInterstitial(earlier.Callback());
    Ads.FailingShows.clear();
    Events::DoShowInterstitial(nullptr);
    EXPECT_EQ(earlier.Answers, std::vector<bool>{false}) << "the request without a callback replaced it";
    EXPECT_TRUE(Logged.Contains("Interstitial Ad Started."));
    EXPECT_TRUE(Logged.Contains("Interstitial Ad Complete."));
    // Two showings were requested but only the second started, so there is exactly one reload.
    EXPECT_EQ(Ads.CallsStartingWith("Load Interstitial_Android").size(), 1u);
}

TEST_F(AdsControllerTest, RemovedAdsHideTheBannerAndDropInterstitialsButNotRewardedOnes) {
    Ready();
    Events::DoShowBanner();
    ASSERT_TRUE(Ads.BannerShown());
    EXPECT_EQ(Ads.CallsStartingWith("SetBannerPosition"), Strings{"SetBannerPosition BottomCenter"});

    Events::DoRemoveAds();
    EXPECT_TRUE(Logged.Contains("Ads Removed."));
    // The flag is read straight from the store, where the integer is kept as text.
    EXPECT_EQ(Store.GetString("AdsRemoved", ""), "1");
    EXPECT_FALSE(Ads.BannerShown());
    EXPECT_TRUE(Controller->AdsRemoved());

    // From here an empty list proves that a request was dropped before it reached the network, not
    // that the network turned it down.
    Ads.Calls.clear();
    Events::DoShowBanner();
    CallbackLog interstitial;
    Events::DoShowInterstitial(interstitial.Callback());
    EXPECT_TRUE(Ads.Calls.empty()) << Ads.Calls.front();
    EXPECT_EQ(interstitial.Answers, std::vector<bool>{false}) << "a waiting caller hears it was not shown";
    // With no callback there is nobody to answer, and the request must still be dropped without a
    // call.
    Events::DoShowInterstitial(nullptr);
    EXPECT_TRUE(Ads.Calls.empty());

    CallbackLog rewarded;
    Events::DoShowRewarded(rewarded.Callback());
    EXPECT_EQ(rewarded.Answers, std::vector<bool>{true});
    EXPECT_EQ(Rewards, 1);
}

TEST_F(AdsControllerTest, TheRemovedFlagIsTheStoredIntegerAboveZero) {
    struct Case {
        const char* Stored; // null: absent
        bool Removed;
    };
    // The same controller answers for each row, so the flag has to be read from the store on each
    // call and not remembered. Text that is not a number, such as "yes", counts as not removed.
    for (const Case& c : {Case{nullptr, false}, Case{"0", false}, Case{"-1", false}, Case{"1", true},
                          Case{"3", true}, Case{"yes", false}}) {
        Store.DeleteAll();
        if (c.Stored) {
            Store.SetString("AdsRemoved", c.Stored);
        }
        EXPECT_EQ(Controller->AdsRemoved(), c.Removed) << (c.Stored ? c.Stored : "absent");
    }
}

TEST_F(AdsControllerTest, TheLoadedFlagStaysWhileAReplacementLoadsAndDropsOnAFailedLoad) {
    EXPECT_FALSE(Events::GetIsRewardedVideoLoaded());
    Ready();
    EXPECT_TRUE(Events::GetIsRewardedVideoLoaded());

    // Held loads stay pending until FinishHeldLoads, which leaves room to look at the flag between
    // the request for a replacement and its result.
    Ads.HoldLoads = true;
    Ads.ShowOutcomes["Rewarded_Android"] = AdCompletionState::Completed;
    Events::DoShowRewarded(nullptr);
    ASSERT_EQ(Ads.CallsStartingWith("Load Rewarded_Android").size(), 1u);
    EXPECT_TRUE(Events::GetIsRewardedVideoLoaded()) << "the replacement is still loading";

    // Passing false ends the pending load as a failure, and only that takes the flag down.
    Ads.FinishHeldLoads(false);
    EXPECT_FALSE(Events::GetIsRewardedVideoLoaded());
    EXPECT_TRUE(Logged.Contains("Rewarded Ad Failed To Load."));
}

TEST_F(AdsControllerTest, TheBannerRoutineShowsTheBannerOnceItHasLoaded) {
    // The routine starts before initialisation, so there is no banner yet and a full second must
    // pass without a show call. Once the banner has loaded, one check interval is enough for the
    // routine to notice.
    Controller->StartRoutine(Controller->ShowBannerWhenReady());
    Seconds(1.0);
    EXPECT_TRUE(Ads.CallsStartingWith("ShowBanner").empty());
    Events::DoInitAds();
    Seconds(AdsController::kBannerCheckSeconds);
    EXPECT_EQ(Ads.CallsStartingWith("ShowBanner"), Strings{"ShowBanner Banner_Android"});
    Seconds(1.0);
    EXPECT_EQ(Ads.CallsStartingWith("ShowBanner").size(), 1u) << "the routine ends once it has shown it";
}

TEST_F(AdsControllerTest, ABannerThatCannotLoadIsLogged) {
    Ads.BannerLoadFails = true;
    Events::DoInitAds();
    EXPECT_TRUE(Logged.Contains("Banner Error: scripted banner failure"));
}

TEST_F(AdsControllerTest, AnInactiveControllerHearsNothingAndAGoneOneIsForgotten) {
    Controller->GetGameObject().SetActive(false);
    Events::DoShowRewarded(nullptr);
    EXPECT_TRUE(Ads.Calls.empty());
    // The object is already inactive when it is destroyed, yet its teardown must still tell the
    // network to forget it. That is the only call in the whole test, made by the time a frame has
    // run.
    TheWorld->Destroy(Controller->GetGameObject());
    Frames(1);
    EXPECT_EQ(Ads.Calls, Strings{"Forget"});
}

} // namespace
