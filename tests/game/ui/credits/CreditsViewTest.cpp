/*
 * Checks the credits screen from team configuration to cards and links. Team JSON is written to
 * the test assets, loaded into Configs::TeamConfig and then shown, so a test that needs another
 * team must call UseTeam before ShowCredits. Cards are found by member name in the path or by
 * position in the list, and presses are judged by three records: addresses opened in Browser,
 * warnings in the log, and view or sound requests in Hub. The remaining checks cover rebuilding
 * the cards on a new showing, the way back to the settings, and scrolling to the focused card.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"
#include "game/data/Configs.h"
#include "game/data/ResourceLoader.h"
#include "game/data/TeamConfig.h"
#include "game/ui/credits/CreditsViewController.h"
#include "game/ui/UiController.h"
#include "game/ui/credits/MemberSlot.h"
#include "support/RecordingAddressOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

const char* const kCredits = "Views/Credits/";

// The real credits and card templates, a team read from JSON as the game reads it, and a stand-in for
// the settings view.
class CreditsViewTest : public UiTestWorld {
protected:
    CreditsViewTest() {
        UseShippedView(View::Credits);
        UseShippedTemplate("Credits/MemberSlot");
        WriteView(View::Settings, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
        // The three members cover three kinds of link: a web address, none at all, and a file
        // address. The studio pages likewise include an empty address and a script address, both
        // used by the last test.
        UseTeam(R"json({"Studio": "Heat Run", "Youtube": "https://video.example/heatrun",
            "Discord": "https://chat.example/heatrun", "Twitter": "https://social.example/heatrun",
            "Facebook": "", "LinkedIn": "javascript:alert(1)", "m_team": [
            {"m_name": "SDL2", "m_role": "Windows and input. zlib licence.", "m_url": "https://www.libsdl.org/",
             "m_picture": "Sprites/Hud/Star"},
            {"m_name": "Bullet Physics", "m_role": "Collisions. zlib licence.", "m_url": "", "m_picture": ""},
            {"m_name": "SQLite", "m_role": "Progress. Public domain.", "m_url": "file:///etc/passwd",
             "m_picture": ""}]})json");
    }

    // Read from JSON the way the game reads its configuration.
    void UseTeam(const std::string& json) {
        // Each call gets its own path, Teams/Team1, then Teams/Team2, so a second team in one test
        // is not loaded under the path of the first.
        const std::string path = "Teams/Team" + std::to_string(++m_teams);
        Assets.Write(path, json);
        ResourceLoader::Load<TeamConfig>(
            path, [](std::shared_ptr<TeamConfig> team) { Configs::TeamConfig = team; });
        // The configuration arrives through the callback, so a frame is run before it is checked.
        // The ASSERT only leaves this function; the calling test carries on.
        Frames(1);
        ASSERT_TRUE(Configs::TeamConfig);
    }
    void ShowCredits() {
        Events::ShowView(View::Credits);
        Frames(3); // the view, then its card template, arrive
        Seconds(1.1);
    }
    engine::Transform& Cards() {
        return engine::UiPointer::Find("Views/Credits/Members/Content")->GetTransform();
    }
    std::vector<std::string> CardNames() {
        std::vector<std::string> names;
        for (engine::Transform* card : Cards().Children()) {
            // Cards switched off but not yet removed are left out, so the names are those a player
            // sees.
            if (card->GetGameObject().ActiveSelf()) {
                names.push_back(card->GetGameObject().GetComponent<MemberSlot>()->m_nameText->Content);
            }
        }
        return names;
    }
    static std::string CardPath(const std::string& member) {
        return std::string(kCredits) + "Members/Content/" + member;
    }
    // The index counts every child, switched off or not, so it matches the team list only when no
    // cards from an earlier showing remain.
    MemberSlot& Card(int index) {
        return *Cards().Children()[static_cast<size_t>(index)]->GetGameObject().GetComponent<MemberSlot>();
    }
    // Hands over the calls and leaves the list empty, so each comparison covers only what happened
    // since the last take.
    std::vector<std::string> TakeCalls() { return std::exchange(Hub.Calls, {}); }

    HubSpy Hub;
    RecordingAddressOpener Browser;

private:
    int m_teams = 0;
};

TEST_F(CreditsViewTest, TheStudioAndACardPerMemberComeFromTheTeamConfiguration) {
    ShowCredits();
    EXPECT_EQ(engine::UiPointer::Find("Views/Credits/Header/Studio")->GetComponent<engine::Text>()->Content,
              "Heat Run");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"SDL2", "Bullet Physics", "SQLite"})) << "in list order";
    EXPECT_EQ(Card(0).m_roleText->Content, "Windows and input. zlib licence.");
    EXPECT_EQ(Card(0).m_linkText->Content, "https://www.libsdl.org/");
    EXPECT_EQ(Card(0).m_url, "https://www.libsdl.org/");
    EXPECT_TRUE(Card(0).m_profilePicture->IsActiveAndEnabled());
    EXPECT_EQ(Card(0).m_profilePicture->Sprite, "Hud/Star");
    // Without a picture the image is switched off, not left blank.
    EXPECT_FALSE(Card(1).m_profilePicture->IsActiveAndEnabled());
    EXPECT_TRUE(Card(1).m_profilePicture->GetGameObject().ActiveSelf());
    const auto& controller = *engine::UiPointer::Find("Views/Credits")->GetComponent<CreditsViewController>();
    EXPECT_EQ(controller.m_slots.size(), 3u);
    EXPECT_EQ(controller.m_slots.at("SQLite").Get(), &Card(2));
}

TEST_F(CreditsViewTest, AMembersWebLinkOpensAndAnyOtherLinkDoesNot) {
    ShowCredits();
    ASSERT_TRUE(engine::UiPointer::Click(CardPath("SDL2")));
    EXPECT_EQ(Browser.Opened, (std::vector<std::string>{"https://www.libsdl.org/"}));
    Browser.Opened.clear();
    ASSERT_TRUE(engine::UiPointer::Click(CardPath("Bullet Physics"))); // no link: nothing at all
    EXPECT_TRUE(Browser.Opened.empty());
    // An empty member link is silent, while the empty studio address in the last test is refused
    // with a warning.
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Warning).empty());
    ASSERT_TRUE(engine::UiPointer::Click(CardPath("SQLite"))); // not a web page: refused with a warning
    EXPECT_TRUE(Browser.Opened.empty());
    ASSERT_EQ(Logged.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(Logged.Texts(engine::LogLevel::Warning)[0].find("file:///etc/passwd"), std::string::npos);
    EXPECT_TRUE(TakeCalls() == std::vector<std::string>{"ShowView Credits"}) << "cards play no sound";
}

TEST_F(CreditsViewTest, ShowingAgainBuildsTheCardsOnceAndLeavingTakesThemAway) {
    ShowCredits();
    Events::HideView(View::Credits);
    Events::ShowView(View::Credits, true); // during the leave animation
    Frames(2);
    // Three active cards are expected already, while the child count, which also includes cards
    // switched off, is checked one frame later.
    EXPECT_EQ(CardNames().size(), 3u);
    Frames(1);
    EXPECT_EQ(Cards().Children().size(), 3u) << "the cards of the first showing are gone";

    Events::ShowView(View::Settings);
    Seconds(1.1);
    EXPECT_FALSE(engine::UiPointer::Find("Views/Credits"));
    // The view is switched off and Find no longer reaches it, so the controller is taken from the
    // view cache. Its map must be empty, or it would still refer to cards that are gone.
    const auto& controller = *Views()
                                  .GetCachedViewController(View::Credits)
                                  ->GetGameObject()
                                  .GetComponent<CreditsViewController>();
    EXPECT_TRUE(controller.m_slots.empty());
    ShowCredits();
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"SDL2", "Bullet Physics", "SQLite"}));
}

TEST_F(CreditsViewTest, AMemberListedTwiceGetsOneCard) {
    UseTeam(R"({"m_team": [{"m_name": "SDL2", "m_role": "a"}, {"m_name": "SDL2", "m_role": "b"},
                           {"m_name": "GLM", "m_role": "c"}]})");
    ShowCredits();
    // One of the two SDL2 entries is left out and reported as an error, and the list goes on, so
    // GLM after them still gets its card.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"SDL2", "GLM"}));
    EXPECT_TRUE(Logged.ContainsError("\"SDL2\" is listed twice"));
}

TEST_F(CreditsViewTest, TheReturnButtonAndTheBackKeyLeadToTheSettings) {
    ShowCredits();
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Credits/Return"));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick", "ShowView Settings"}));
    ShowCredits();
    TakeCalls();
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    // The key is set for the next frame, so the three frames run below include the press.
    keys.Tap(engine::Key::Escape, TheWorld->GetClock().FrameCount + 1);
    Frames(3);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick", "ShowView Settings"}));
}

// The focus keys walk down the cards, and the list follows the focus out of the first screenful.
TEST_F(CreditsViewTest, TheListScrollsToTheFocusedCard) {
    std::string team = R"({"m_team": [)";
    for (int i = 0; i < 12; ++i) {
        // The comma goes before every member but the first, which gives Member 0 to Member 11 in a
        // valid array once the closing brackets are added.
        team +=
            std::string(i ? "," : "") + R"({"m_name": "Member )" + std::to_string(i) + R"(", "m_role": "r"})";
    }
    UseTeam(team + "]}");
    ShowCredits();
    engine::MenuNavigator& navigator = TheWorld->Service<engine::UiSystem>().Navigator();
    navigator.Select(&Card(0));
    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    for (int step = 0; step < 11; ++step) {
        // Taps are six frames apart, at 1, 7 and so on up to 61 frames from now. Eleven steps down
        // from card 0 end on card 11.
        keys.Tap(engine::Key::Down, TheWorld->GetClock().FrameCount + 1 + step * 6);
    }
    Seconds(2.0);
    ASSERT_EQ(navigator.Selected(), &Card(11));
    // The layout is brought up to date before the rectangles are read; half a unit of slack below
    // allows for rounding.
    TheWorld->Service<engine::UiSystem>().UpdateLayout();
    const engine::UiRect view = engine::UiPointer::Find("Views/Credits/Members")
                                    ->GetComponent<engine::RectTransform>()
                                    ->Placement()
                                    .ScreenBounds();
    const engine::UiRect last = Card(11).GetComponent<engine::RectTransform>()->Placement().ScreenBounds();
    EXPECT_GE(last.Min.y, view.Min.y - 0.5f);
    EXPECT_LE(last.Max().y, view.Max().y + 0.5f);
}

// The studio's page buttons, where a template has them: each opens its address as it is, with no sound.
TEST_F(CreditsViewTest, TheStudioPagesOpenTheirAddresses) {
    std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets" / "Credits.json");
    nlohmann::json credits = nlohmann::json::parse(in);
    // x grows by 100 before each use, so the buttons sit at -200, -100, 0, 100 and 200. At 60 wide
    // they leave gaps of 40, and a click on one cannot land on its neighbour.
    int x = -300;
    for (const char* page : {"YouTube", "Discord", "LinkedIn", "Twitter", "Facebook"}) {
        credits["children"].push_back(
            {{"name", page},
             {"components",
              {{{"type", "RectTransform"}, {"SizeDelta", {60, 60}}, {"AnchoredPosition", {x += 100, 0}}},
               {{"type", "UiImage"}},
               {{"type", "Button"}}}}});
        for (auto& component : credits["components"]) {
            if (component["type"] == "CreditsViewRefs") {
                // Links the view's reference to the new child by name: for Discord the field
                // DiscordButton is set to "Discord".
                component[std::string(page) + "Button"] = page;
            }
        }
    }
    Assets.Write("Credits", credits.dump());
    ShowCredits();
    TakeCalls();
    for (const char* page : {"YouTube", "Discord", "Twitter", "Facebook", "LinkedIn"}) {
        ASSERT_TRUE(engine::UiPointer::Click(std::string(kCredits) + page)) << page;
    }
    EXPECT_EQ(Browser.Opened,
              (std::vector<std::string>{"https://video.example/heatrun", "https://chat.example/heatrun",
                                        "https://social.example/heatrun"}));
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Warning).size(), 2u)
        << "the empty and the script address are refused";
    EXPECT_TRUE(TakeCalls().empty());
}

} // namespace
