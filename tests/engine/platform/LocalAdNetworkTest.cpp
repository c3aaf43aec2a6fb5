/*
 * Drives the local ad network through simulated time and compares what it reports with expected
 * lines of text. The fixture gives the network a headless world, and Seconds or Frames moves that
 * world on so that delayed loads and running showings can finish. A request follows a fixed path:
 * initialise, load a placement, show it, then let it end or close it. The fault suite at the end
 * repeats that path once per fault setting.
 */
#include "support/HeadlessWorld.h"

#include "engine/platform/LocalAdNetwork.h"

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Writes down every report, one line each ("Loaded Rewarded", "Complete Rewarded Skipped"...).
class RecordingListener : public AdListener {
public:
    Strings Reports;

    void OnInitializationComplete() override { Reports.emplace_back("Initialized"); }
    // The message is kept here, so tests compare its exact wording. Load and show failures keep
    // just their kind, which leaves their wording free to change.
    void OnInitializationFailed(AdInitializationError error, std::string_view message) override {
        Reports.push_back("InitializationFailed " + EnumName(error) + " " + std::string(message));
    }
    void OnAdLoaded(std::string_view placement) override {
        Reports.push_back("Loaded " + std::string(placement));
    }
    void OnAdFailedToLoad(std::string_view placement, AdLoadError error, std::string_view) override {
        Reports.push_back("LoadFailed " + std::string(placement) + " " + EnumName(error));
    }
    void OnShowFailure(std::string_view placement, AdShowError error, std::string_view) override {
        Reports.push_back("ShowFailed " + std::string(placement) + " " + EnumName(error));
    }
    void OnShowStart(std::string_view placement) override {
        Reports.push_back("Start " + std::string(placement));
    }
    void OnShowClick(std::string_view placement) override {
        Reports.push_back("Click " + std::string(placement));
    }
    void OnShowComplete(std::string_view placement, AdCompletionState state) override {
        Reports.push_back("Complete " + std::string(placement) + " " + EnumName(state));
    }
};

// Short, known times the tests can step around: requests take half a second, an interstitial lasts
// 10 seconds and can be closed after 3, a rewarded ad lasts 12 and can be closed from the start.
AdSettings Settings(AdFault fault = AdFault::None) {
    AdSettings settings;
    settings.GameId = "game";
    settings.Fault = fault;
    settings.LoadSeconds = 0.5f;
    settings.Placements = {{"Banner", AdFormat::Banner},
                           {"Interstitial", AdFormat::Interstitial},
                           {"Rewarded", AdFormat::Rewarded}};
    settings.Interstitial = {10.0f, 3.0f};
    settings.Rewarded = {12.0f, 0.0f};
    return settings;
}

class LocalAdNetworkTest : public HeadlessWorld {
protected:
    explicit LocalAdNetworkTest(AdFault fault = AdFault::None) : Network(*TheWorld, Settings(fault)) {}

    // Initialised, with the placements loaded and the reports so far forgotten.
    void Ready(std::initializer_list<const char*> placements = {"Interstitial", "Rewarded"}) {
        // Each wait of 0.6 seconds outlasts the load delay of 0.5. Loads have to come after the
        // first wait, because a load before initialisation has finished fails. The reports are
        // cleared last, so a test sees just what it causes itself.
        Network.Initialize("game", true, Listener);
        Seconds(0.6);
        for (const char* placement : placements) {
            Network.Load(placement, Listener);
        }
        Seconds(0.6);
        Listener.Reports.clear();
    }

    // Declared before Network, so it is destroyed after it and outlives any reference the network
    // holds.
    RecordingListener Listener;
    LocalAdNetwork Network;
};

TEST_F(LocalAdNetworkTest, InitialisationAndLoadsReportAfterTheLoadDelay) {
    Network.Initialize("game", true, Listener);
    // 0.45 seconds is just short of the 0.5 second delay; the further 0.1 brings it to 0.55, just
    // past it. The load below is timed the same way.
    Seconds(0.45);
    EXPECT_TRUE(Listener.Reports.empty());
    Seconds(0.1);
    EXPECT_EQ(Listener.Reports, Strings{"Initialized"});
    EXPECT_TRUE(Network.TestMode());

    Network.Load("Rewarded", Listener);
    Seconds(0.45);
    EXPECT_EQ(Listener.Reports.size(), 1u);
    Seconds(0.1);
    EXPECT_EQ(Listener.Reports.back(), "Loaded Rewarded");
}

TEST_F(LocalAdNetworkTest, WrongRequestsFailWithTheirKind) {
    // Nothing has been initialised yet, so both requests fail for that reason and not because the
    // placement is not loaded.
    Network.Load("Rewarded", Listener);
    Network.Show("Rewarded", Listener);
    Network.Initialize("someone-else", false, Listener);
    Frames(1);
    EXPECT_EQ(Listener.Reports,
              (Strings{"LoadFailed Rewarded Initialization", "ShowFailed Rewarded NotInitialized",
                       "InitializationFailed InvalidArgument unknown game identifier \"someone-else\""}));

    // An explicit empty list, not the default one: the network is initialised but no placement is
    // loaded. It also shows that a refused game identifier does not block a later correct one.
    Ready({});
    Network.Load("Nowhere", Listener);
    Network.Load("Banner", Listener); // banners load through LoadBanner
    Network.Show("Rewarded", Listener);
    Frames(1);
    EXPECT_EQ(Listener.Reports,
              (Strings{"LoadFailed Nowhere InvalidArgument", "LoadFailed Banner InvalidArgument",
                       "ShowFailed Rewarded NotReady"}));
}

TEST_F(LocalAdNetworkTest, AShowingEndsAsItsFormatAndTheViewerDecide) {
    struct Case {
        const char* Placement;
        std::optional<double> CloseAt; // seconds into the showing; none: watched to the end
        const char* Ending;
    };
    // Closing counts as skipped however late it comes: 11.5 of 12 seconds is still "Skipped". The
    // interstitial is closed at 3.2 because closing is refused before 3.
    const Case cases[] = {
        {"Interstitial", std::nullopt, "Complete Interstitial Completed"},
        {"Interstitial", 3.2, "Complete Interstitial Skipped"},
        {"Rewarded", std::nullopt, "Complete Rewarded Completed"},
        {"Rewarded", 0.5, "Complete Rewarded Skipped"},
        {"Rewarded", 11.5, "Complete Rewarded Skipped"},
    };
    for (const Case& c : cases) {
        // Repeated for each case, since a showing uses up its placement and the reports of the
        // case before must go.
        Ready();
        Network.Show(c.Placement, Listener);
        Frames(1);
        ASSERT_EQ(Listener.Reports, Strings{std::string("Start ") + c.Placement});
        ASSERT_NE(Network.CurrentShowing(), nullptr);
        // Read while the showing exists; once it ends, CurrentShowing() is null.
        const float length = Network.CurrentShowing()->Timing.Seconds;
        if (c.CloseAt) {
            Seconds(*c.CloseAt);
            EXPECT_TRUE(Network.Close()) << c.Placement << " at " << *c.CloseAt;
        } else {
            // For an interstitial this stops at 9.9 of 10 seconds, where "Start" must still be the
            // sole report. The 0.2 below carries it past the end. The tolerance on the time left
            // makes room for the frame already run.
            Seconds(length - 0.1);
            EXPECT_EQ(Listener.Reports.size(), 1u) << c.Placement << " ended early";
            EXPECT_NEAR(Network.CurrentShowing()->SecondsLeft(), 0.1, 0.05);
            Seconds(0.2);
        }
        Frames(1);
        EXPECT_EQ(Listener.Reports.back(), c.Ending);
        EXPECT_EQ(Network.CurrentShowing(), nullptr);
    }
}

TEST_F(LocalAdNetworkTest, AnInterstitialCannotBeClosedBeforeItsClosableTime) {
    Ready();
    Network.Show("Interstitial", Listener);
    // 2.9 seconds is just under the 3 second limit, and 0.2 more passes it. The refused Close must
    // leave the showing running and report nothing, so "Start" is still the one line at the end.
    Seconds(2.9);
    EXPECT_FALSE(Network.CurrentShowing()->CanClose());
    EXPECT_FALSE(Network.Close());
    Seconds(0.2);
    EXPECT_TRUE(Network.CurrentShowing()->CanClose());
    EXPECT_EQ(Listener.Reports, Strings{"Start Interstitial"});
}

TEST_F(LocalAdNetworkTest, AShowingUsesItsPlacementUpAndOnlyOnePlaysAtATime) {
    Ready();
    Network.Show("Interstitial", Listener);
    // Refused because the interstitial is playing, although this placement is loaded. The click
    // that follows is credited to the interstitial.
    Network.Show("Rewarded", Listener);
    Network.Click();
    // Just past the 10 seconds of the interstitial, so it completes by itself. Showing it again
    // then fails as NotReady because it was not loaded a second time.
    Seconds(10.1);
    Network.Show("Interstitial", Listener);
    Frames(1);
    EXPECT_EQ(Listener.Reports,
              (Strings{"Start Interstitial", "ShowFailed Rewarded AlreadyShowing", "Click Interstitial",
                       "Complete Interstitial Completed", "ShowFailed Interstitial NotReady"}));
}

TEST_F(LocalAdNetworkTest, AForgottenListenerHearsNothingMoreAndItsShowingGoes) {
    Ready();
    Network.Show("Rewarded", Listener);
    // Leaves two things under way when the listener is forgotten: a showing and a load. 13 seconds
    // is longer than both the 12 second ad and the load delay, so either would have reported by
    // then.
    Network.Load("Interstitial", Listener);
    Network.Forget(Listener);
    Seconds(13.0);
    EXPECT_TRUE(Listener.Reports.empty());
    EXPECT_EQ(Network.CurrentShowing(), nullptr);
}

TEST_F(LocalAdNetworkTest, TheBannerLoadsShowsAndHidesWithoutUnloading) {
    std::vector<std::string> reports;
    // Both callbacks write into the local list, which outlives the waits below. A failure adds its
    // message, a success the word "loaded".
    const BannerLoadCallbacks callbacks{[&] { reports.emplace_back("loaded"); },
                                        [&](const std::string& message) { reports.push_back(message); }};
    Ready({});
    // A placement that exists but has another format is refused, just as Load refuses "Banner".
    Network.LoadBanner("Rewarded", callbacks);
    Network.LoadBanner("Banner", callbacks);
    Network.ShowBanner("Banner");
    EXPECT_FALSE(Network.BannerShown()) << "not loaded yet";
    Seconds(0.6);
    EXPECT_EQ(reports, (Strings{"no banner placement named \"Rewarded\"", "loaded"}));
    EXPECT_TRUE(Network.IsBannerLoaded());

    Network.SetBannerPosition(BannerPosition::TopLeft);
    Network.ShowBanner("Banner");
    EXPECT_TRUE(Network.BannerShown());
    EXPECT_EQ(Network.GetBannerPosition(), BannerPosition::TopLeft);
    Network.HideBanner();
    EXPECT_FALSE(Network.BannerShown());
    EXPECT_TRUE(Network.IsBannerLoaded());
}

TEST_F(LocalAdNetworkTest, TheConsentRecordIsKept) {
    EXPECT_EQ(Network.Consent(), "");
    // Setting the same key again replaces the value, so the later "true" is what Consent()
    // returns.
    Network.SetMetaData("gdpr", "consent", "false");
    Network.SetMetaData("gdpr", "consent", "true");
    EXPECT_EQ(Network.Consent(), "true");
}

TEST_F(LocalAdNetworkTest, SettingsThatCouldNotBeReadFailEveryInitialisation) {
    // The third argument is the error met while reading the settings. With it present even the
    // matching identifier "game" is refused, and the error text is passed on as the message.
    LocalAdNetwork broken(*TheWorld, Settings(), "Settings/Ads.json: /GameId: expected a string");
    broken.Initialize("game", false, Listener);
    Frames(1);
    EXPECT_EQ(Listener.Reports,
              Strings{"InitializationFailed InvalidArgument Settings/Ads.json: /GameId: expected a string"});
}

// The fault setting makes one kind of request fail, so the game's failure paths can be tried.
struct FaultCase {
    // The fault to set, the listener lines it should lead to, and the one text the banner
    // callbacks should leave.
    AdFault Fault;
    Strings Reports;
    const char* BannerReport;
};

class LocalAdNetworkFaultTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    // GetParam() is static in GoogleTest, so it can be called here before the WithParamInterface
    // base has been built.
    LocalAdNetworkFaultTest() : LocalAdNetworkTest(GetParam().Fault) {}
};

TEST_P(LocalAdNetworkFaultTest, TheFaultSettingFailsItsKindOfRequest) {
    std::string banner;
    Network.Initialize("game", false, Listener);
    Seconds(0.6);
    Network.Load("Rewarded", Listener);
    Network.LoadBanner("Banner",
                       {[&] { banner = "loaded"; }, [&](const std::string& message) { banner = message; }});
    Seconds(0.6);
    Network.Show("Rewarded", Listener);
    Frames(1);
    // Ends a rewarded showing at once, since that format can be closed from the start; hence
    // "Skipped" in the case without a fault. Where no showing began, this adds no report.
    Network.Close();
    Frames(1);
    EXPECT_EQ(Listener.Reports, GetParam().Reports);
    EXPECT_EQ(banner, GetParam().BannerReport);
}

// A fault also shows in the steps that depend on it: a failed initialisation makes the load and
// the show fail, a failed load makes the show NotReady, and a show fault leaves loads and the
// banner working. Instances are named after their fault, and GoogleTest needs those names to be
// unique, so a second case for the same fault needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Faults, LocalAdNetworkFaultTest,
    ::testing::Values(
        FaultCase{AdFault::None,
                  {"Initialized", "Loaded Rewarded", "Start Rewarded", "Complete Rewarded Skipped"},
                  "loaded"},
        FaultCase{AdFault::Initialize,
                  {"InitializationFailed Internal the fault setting fails initialisation",
                   "LoadFailed Rewarded Initialization", "ShowFailed Rewarded NotInitialized"},
                  "the ad network is not initialised"},
        FaultCase{AdFault::Load,
                  {"Initialized", "LoadFailed Rewarded NoFill", "ShowFailed Rewarded NotReady"},
                  "the fault setting fails every load"},
        FaultCase{
            AdFault::Show, {"Initialized", "Loaded Rewarded", "ShowFailed Rewarded Internal"}, "loaded"}),
    [](const auto& param) { return EnumName(param.param.Fault); });

} // namespace
