/*
 * Checks the home menu: what it asks for on showing, the stored numbers it displays, and where
 * each button leads. The fixture answers Events::OnGetValue from its Values map, so a test changes
 * a number there and shows home again to see it. Requests for views, camera and sound land in Hub
 * in order and are taken out between steps. The last tests look at keyboard focus, which moves to
 * the play button if something was selected before and stays empty otherwise.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// The real home template, with stand-ins for the views it leads to and stored values to show.
class HomeViewTest : public UiTestWorld {
protected:
    HomeViewTest() {
        UseShippedView(View::Home);
        // Each button needs a view to open; these only have to exist and become active.
        for (View next : {View::Levels, View::Shop, View::Settings}) {
            WriteView(next, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
        }
        Events::OnGetValue.Subscribe({this, &HomeViewTest::Stored});
    }
    // The event is static and would otherwise keep calling a destroyed fixture.
    ~HomeViewTest() override { Events::OnGetValue.Unsubscribe({this, &HomeViewTest::Stored}); }

    // A key missing from the map is added with the value 0, so a value the test has not set reads
    // as 0.
    int Stored(Value key) { return Values[key]; }
    std::string TextAt(const std::string& path) {
        return engine::UiPointer::Find("Views/Home/" + path)->GetComponent<engine::Text>()->Content;
    }
    std::vector<std::string> TakeCalls() { return std::exchange(Hub.Calls, {}); }
    void ShowHome() {
        Events::ShowView(View::Home);
        Frames(2);
        Seconds(1.1); // past the enter animation
    }

    std::map<Value, int> Values{{Value::Coin, 1250}, {Value::BestScore, 98000}, {Value::Stars, 7}};
    HubSpy Hub;
};

TEST_F(HomeViewTest, ShowingFramesTheMenuStartsTheMusicAndShowsTheStoredValues) {
    ShowHome();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"ShowView Home", "ChangeCameraState Home", "PlayAudio BgMusic"}));
    EXPECT_EQ(TextAt("Stats/Coins/Value"), "1250");
    EXPECT_EQ(TextAt("Stats/Best/Value"), "98000");
    EXPECT_EQ(TextAt("Stats/Stars/Value"), "7");
    EXPECT_TRUE(Logged.Contains("Total coins: 1250"));
}

TEST_F(HomeViewTest, EveryShowingReadsTheStoredValuesAgain) {
    ShowHome();
    Events::ShowView(View::Settings);
    Seconds(1.1);
    // Changed while home is hidden, so the new numbers can only come from a fresh read on the next
    // showing.
    Values[Value::Coin] = 40;
    Values[Value::Stars] = 0;
    ShowHome();
    EXPECT_EQ(TextAt("Stats/Coins/Value"), "40");
    EXPECT_EQ(TextAt("Stats/Stars/Value"), "0");
}

struct ButtonCase {
    const char* Button;
    const char* Sound;
    View Leads;
};

// Takes the fixture from HomeViewTest and the button, sound and target view from the parameter, so
// each button runs as its own test.
class HomeButtonTest : public HomeViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HomeButtonTest, EachButtonPlaysItsSoundAndReplacesHomeWithItsView) {
    ShowHome();
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click(std::string("Views/Home/") + GetParam().Button));
    // The sound is asked for before the view; of the three buttons only TapToStart has a sound
    // other than the generic click.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{std::string("PlayAudio ") + GetParam().Sound,
                                                     "ShowView " + engine::EnumName(GetParam().Leads)}));
    Frames(2);
    EXPECT_TRUE(Events::GetIsViewActive(GetParam().Leads));
    EXPECT_FALSE(Events::GetIsViewActive(View::Home)) << "home leaves: the new view is not an overlay";
    Seconds(1.1);
    EXPECT_FALSE(engine::UiPointer::Find("Views/Home")) << "and is switched off after its leave animation";
}

// The last argument names each test after its button; gtest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, HomeButtonTest,
                         ::testing::Values(ButtonCase{"TapToStart", "PlayButtonClicked", View::Levels},
                                           ButtonCase{"Shop", "GenericUiClick", View::Shop},
                                           ButtonCase{"Settings", "GenericUiClick", View::Settings}),
                         [](const auto& param) { return std::string(param.param.Button); });

TEST_F(HomeViewTest, AHiddenHomeNoLongerAnswersItsButtons) {
    ShowHome();
    Events::ShowView(View::Shop);
    Seconds(1.1);
    Events::ShowView(View::Home, true); // back again: its listeners come back once, not twice
    Seconds(1.1);
    TakeCalls();
    ASSERT_TRUE(engine::UiPointer::Click("Views/Home/Settings"));
    // A listener added twice would put both entries in this list twice.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio GenericUiClick", "ShowView Settings"}));
}

TEST_F(HomeViewTest, TheKeyboardFocusFollowsThePlayerIntoHome) {
    // Replaces the plain settings view with one that has a Back button, since the navigator needs
    // something to select.
    Assets.Write("Settings",
                 R"({"name": "Settings", "active": false, "components": [{"type": "RectTransform"},
        {"type": "ProbeView"}], "children": [{"name": "Back", "components": [{"type": "RectTransform",
        "SizeDelta": [100, 100]}, {"type": "UiImage"}, {"type": "Button"}]}]})");
    Events::ShowView(View::Settings);
    Frames(2);
    engine::MenuNavigator& navigator = TheWorld->Service<engine::UiSystem>().Navigator();
    navigator.Select(engine::UiPointer::Find("Views/Settings/Back")->GetComponent<engine::Button>());
    // The keys were in use on the view before: their focus moves to the play button.
    ShowHome();
    EXPECT_EQ(navigator.Selected(),
              engine::UiPointer::Find("Views/Home/TapToStart")->GetComponent<engine::Button>());

    engine::ScriptedInput keys(TheWorld->Service<engine::InputSystem>());
    keys.Tap(engine::Key::Enter, TheWorld->GetClock().FrameCount + 1);
    // Drops the calls made by the showing, after the key is scheduled but before the frame that
    // presses it.
    TakeCalls();
    Frames(3);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"PlayAudio PlayButtonClicked", "ShowView Levels"}));
}

TEST_F(HomeViewTest, AMouseOrTouchPlayerGetsNoFocus) {
    ShowHome();
    EXPECT_EQ(TheWorld->Service<engine::UiSystem>().Navigator().Selected(), nullptr);
}

} // namespace
