/*
 * Checks the card and the banner that show a local network's ads, and the choice of house ads. The
 * fixture gives the presenter the shipped template, makes its own network the current one and
 * loads an interstitial and a rewarded ad. The tests then show ads through the network, let time
 * pass and compare the widgets with what the listener was told. The last test needs no world: it
 * puts small catalogues in Configs and calls PickHouseAd directly.
 */
#include "game/core/GameTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ShopConfig.h"
#include "game/ui/adcard/AdCardPresenter.h"
#include "game/ui/adcard/AdCardRefs.h"
#include "game/ui/adcard/HouseAds.h"

#include "engine/platform/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace game;
using engine::AdFormat;

namespace {

engine::AdSettings Settings() {
    engine::AdSettings settings;
    settings.GameId = "game";
    // Kept below the 0.2 seconds the fixture and the banner test wait after asking for a load.
    settings.LoadSeconds = 0.1f;
    settings.Placements = {{"B", AdFormat::Banner}, {"I", AdFormat::Interstitial}, {"R", AdFormat::Rewarded}};
    // The first number is how long the ad runs and the second is when it may be closed. An
    // interstitial can be closed after 4 of its 10 seconds, a rewarded ad from the start of its
    // 15.
    settings.Interstitial = {10.0f, 4.0f};
    settings.Rewarded = {15.0f, 0.0f};
    return settings;
}

// A listener that only needs to exist.
class QuietListener : public engine::AdListener {
    void OnInitializationComplete() override {}
    void OnInitializationFailed(engine::AdInitializationError, std::string_view) override {}
    void OnAdLoaded(std::string_view) override {}
    void OnAdFailedToLoad(std::string_view, engine::AdLoadError, std::string_view) override {}
    void OnShowFailure(std::string_view, engine::AdShowError, std::string_view) override {}
    void OnShowStart(std::string_view) override {}
    void OnShowClick(std::string_view) override { ++Clicks; }
    void OnShowComplete(std::string_view, engine::AdCompletionState state) override {
        // Endings are kept in order and never merged, so comparing with a list of one also proves
        // that an ad ended only once.
        Endings.push_back(state);
    }

public:
    int Clicks = 0;
    std::vector<engine::AdCompletionState> Endings;
};

// The shipped card template on a local network with short loads.
class AdCardPresenterTest : public GameTestWorld {
protected:
    AdCardPresenterTest() : Network(*TheWorld, Settings()) {
        engine::RegisterUiComponents();
        std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets/AdCard.json");
        std::stringstream json;
        json << in.rdbuf();
        Assets.Write("AdCard", json.str());
        // Done before the presenter is created, so that it meets this network from its first
        // frame.
        engine::AdNetwork::SetCurrent(&Network);
        Presenter = &AdCardPresenter::Create(*TheWorld);
        // The template arrives some frames after it is asked for. The limit of 600 keeps a
        // template that never comes from hanging the run; Refs() is then still null, which the
        // first test reports.
        for (int frame = 0; frame < 600 && !Presenter->Refs(); ++frame) {
            Frames(1);
        }
        // Loads are asked for only after the network has had time to initialise, and the second
        // wait lets both finish, so each test can show an ad straight away.
        Network.Initialize("game", false, Listener);
        Seconds(0.2);
        Network.Load("I", Listener);
        Network.Load("R", Listener);
        Seconds(0.2);
    }
    // Puts the base fixture's network back while this one still exists, as members are destroyed
    // only after this body has run.
    ~AdCardPresenterTest() override { engine::AdNetwork::SetCurrent(&Ads); }

    // Valid only once the template has arrived.
    AdCardRefs& Refs() { return *Presenter->Refs(); }
    // Asks for the state in the hierarchy, so a part under a hidden parent counts as hidden even
    // if it is switched on itself.
    static bool Shown(const engine::Component& part) { return part.GetGameObject().ActiveInHierarchy(); }

    // Declared before Network and therefore destroyed after it, so the listener outlives the
    // network that was given it.
    QuietListener Listener;
    engine::LocalAdNetwork Network;
    AdCardPresenter* Presenter = nullptr;
};

TEST_F(AdCardPresenterTest, ARewardedCardCountsDownAndGoesAtTheEnd) {
    ASSERT_NE(Presenter->Refs(), nullptr)
        << "the template did not arrive: " << ::testing::PrintToString(Logged.Texts(engine::LogLevel::Error));
    EXPECT_FALSE(Shown(*Refs().Card));
    Network.Show("R", Listener);
    Frames(2);
    ASSERT_TRUE(Shown(*Refs().Card));
    EXPECT_EQ(Refs().Badge->Content, "REWARDED AD");
    EXPECT_EQ(Refs().CountdownText->Content, "15");
    EXPECT_TRUE(Shown(*Refs().CloseButton)) << "a rewarded card may be closed at once, for no reward";
    EXPECT_FALSE(Shown(*Refs().TestBadge));
    Seconds(5.0);
    EXPECT_EQ(Refs().CountdownText->Content, "10");
    // Together with the 5 seconds before, this makes 15.1, just past the ad's 15. The card goes by
    // itself, with nobody pressing close.
    Seconds(10.1);
    EXPECT_FALSE(Shown(*Refs().Card));
    EXPECT_EQ(Listener.Endings, std::vector{engine::AdCompletionState::Completed});
}

TEST_F(AdCardPresenterTest, AnInterstitialsCloseButtonAppearsWhenItMayBeClosedAndSkipsIt) {
    Network.Show("I", Listener);
    Frames(2);
    ASSERT_TRUE(Shown(*Refs().Card));
    EXPECT_EQ(Refs().Badge->Content, "AD");
    EXPECT_FALSE(Shown(*Refs().CloseButton));
    EXPECT_EQ(Refs().Hint->Content, "You can close this ad in 4");
    // The body can be clicked before the ad may be closed. Pressing the close button later is not
    // counted as a click, so the total below stays at one.
    Refs().Body->OnClick.Notify();
    Seconds(4.0);
    ASSERT_TRUE(Shown(*Refs().CloseButton));
    EXPECT_EQ(Refs().Hint->Content, "You can close this ad now");
    Refs().CloseButton->OnClick.Notify();
    Frames(2);
    EXPECT_FALSE(Shown(*Refs().Card));
    EXPECT_EQ(Listener.Clicks, 1);
    // Closed after about 4 of its 10 seconds, so it ends as skipped and not as completed.
    EXPECT_EQ(Listener.Endings, std::vector{engine::AdCompletionState::Skipped});
}

TEST_F(AdCardPresenterTest, TheBannerFollowsTheNetworkAndGivesWayToTheCard) {
    // The fixture loads no banner, so this test has to load one itself.
    Network.LoadBanner("B", {});
    Seconds(0.2);
    Network.ShowBanner("B");
    Frames(1);
    ASSERT_TRUE(Shown(*Refs().Banner));
    EXPECT_EQ(Refs().Banner->AnchorMin, (engine::Vector2{0.5f, 0.0f}));
    Network.Show("R", Listener);
    Frames(2);
    EXPECT_FALSE(Shown(*Refs().Banner));
    // ShowBanner is not called again: the banner was only covered, and it comes back once the card
    // is gone.
    Network.Close();
    Frames(2);
    EXPECT_TRUE(Shown(*Refs().Banner));
    Network.HideBanner();
    Frames(1);
    EXPECT_FALSE(Shown(*Refs().Banner));
}

TEST(HouseAds, TheShopsVehiclesThenTheLevelsRoundAndRound) {
    auto shop = std::make_shared<ShopConfig>();
    // Two vehicles and one level make a round of three, so index 3 comes back to the first
    // vehicle. Headlines of vehicles are the last part of the resource path in capitals:
    // "Vehicles/Viper" gives "VIPER".
    shop->Items.resize(2);
    shop->Items[0].ItemPrefab.ResourcePath = "Vehicles/Viper";
    shop->Items[0].UnlockType = UnlockType::ScoresProgression;
    shop->Items[0].Cost = 300;
    shop->Items[1].ItemPrefab.ResourcePath = "Vehicles/Cabbie";
    // The unlock type keeps its default here, which leads to the line about coins and not the one
    // about a score.
    shop->Items[1].Cost = 500;
    auto levels = std::make_shared<LevelsConfig>();
    levels->Levels.resize(1);
    levels->Levels[0].LevelName = "Red Canyon";
    levels->Levels[0].SmokeColor = {0.76f, 0.54f, 0.35f, 1.0f};
    Configs::Clear();
    Configs::ShopConfig = shop;
    Configs::LevelsConfig = levels;
    const std::vector<engine::Color> colors{{1.0f, 0.0f, 0.0f, 1.0f}};

    struct Case {
        int Index;
        const char* Headline;
        const char* Tagline;
    };
    for (const Case& c :
         {Case{0, "VIPER", "Score 300 in a run to unlock it"}, Case{1, "CABBIE", "Yours for 500 coins"},
          Case{2, "RED CANYON", "Outrun the heat in Red Canyon"},
          Case{3, "VIPER", "Score 300 in a run to unlock it"}}) {
        const HouseAd ad = PickHouseAd(c.Index, colors);
        EXPECT_EQ(ad.Headline, c.Headline) << c.Index;
        EXPECT_EQ(ad.Tagline, c.Tagline) << c.Index;
    }
    EXPECT_EQ(PickHouseAd(0, colors).Details, "One of 2 vehicles, 1 level to chase through");
    EXPECT_EQ(PickHouseAd(1, colors).Accent, colors[0]);
    // A level brings its own colour, its smoke, while the vehicle above takes one from the list
    // passed in.
    EXPECT_EQ(PickHouseAd(2, colors).Accent, levels->Levels[0].SmokeColor);

    // With both catalogues gone there is nothing to go round, and an index of 5 must still give an
    // ad.
    Configs::Clear();
    EXPECT_EQ(PickHouseAd(5, colors).Headline, "HEAT RUN") << "before the catalogues arrive, the game itself";
}

} // namespace
