/*
 * Runs the advertisement controller on the desktop's simulated network instead of a scripted one,
 * so loading and showing take real stretches of world time. A shared start step writes the
 * settings, creates the controller and the network, initialises and lets a second pass. One test
 * then watches a rewarded advertisement to its end, and the other follows broken settings into the
 * log.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/services/AdsController.h"
#include "game/services/LocalAds.h"

#include "engine/platform/LocalAdNetwork.h"

#include <memory>
#include <vector>

using namespace game;

namespace {

// The controller on the desktop's own network, as a run of the program sets them up.
class LocalAdsTest : public GameTestWorld {
protected:
    void Start(const char* settings) {
        Assets.Write("Settings/Ads", settings);
        Create("Ads").AddComponent<AdsController>();
        // The network has to be in place before initialisation is requested. The second that
        // follows is ample for the 0.2 s load the first test asks for.
        Local = std::make_unique<LocalAds>(*TheWorld);
        Events::DoInitAds();
        Seconds(1.0);
    }
    // The network was built on the world, so it goes before the base class takes that world down.
    ~LocalAdsTest() override { Local.reset(); }

    std::unique_ptr<LocalAds> Local;
};

TEST_F(LocalAdsTest, ARewardedAdvertisementWatchedToTheEndAnswersTrue) {
    Start(R"({"GameId": "desktop", "LoadSeconds": 0.2,
              "Placements": [{"Id": "Rewarded_Android", "Format": "Rewarded"}],
              "Rewarded": {"Seconds": 6, "ClosableAfterSeconds": 0}})");
    EXPECT_TRUE(Events::GetIsRewardedVideoLoaded());
    std::vector<bool> answers;
    Events::DoShowRewarded([&](bool completed) { answers.push_back(completed); });
    // The advertisement lasts 6 seconds. At 5.5 it is still showing and nothing has been answered;
    // one more second takes it past the end.
    Seconds(5.5);
    EXPECT_TRUE(answers.empty());
    ASSERT_NE(Local->Network().CurrentShowing(), nullptr);
    Seconds(1.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Logged.Contains("Rewarded Ad Complete."));
    EXPECT_TRUE(Events::GetIsRewardedVideoLoaded()) << "the replacement loaded while it played";
}

TEST_F(LocalAdsTest, BrokenSettingsAreNamedAndEveryInitialisationFailsWithThem) {
    // GameId is a number where text is expected, so the error names that field.
    Start(R"({"GameId": 5})");
    EXPECT_TRUE(Logged.ContainsError("ad settings: ")) << "the controller says what is wrong";
    EXPECT_TRUE(Logged.ContainsError("Ads.json: /GameId: expected"));
    EXPECT_TRUE(Logged.ContainsError("Error: InvalidArgument ")) << "and the network refuses to start";
    EXPECT_FALSE(Logged.Contains("Ads initialization complete."));
}

} // namespace
