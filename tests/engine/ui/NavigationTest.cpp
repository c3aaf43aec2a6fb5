#include "Listeners.h"
#include "UiWorld.h"

#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MenuNavigator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::ControllerButton;
using engine::InputEvent;
using engine::Key;

// A menu of four buttons in a square, Play and Shop on top, Levels and Quit below, and a Back button
// the keys must pass by.
class NavigationTest : public UiWorld {
protected:
    NavigationTest() : m_input(TheWorld->Service<engine::InputSystem>()) {
        auto& canvas = MakeCanvas("Menu");
        const std::vector<std::pair<std::string, engine::Vector2>> layout = {
            {"Play", {300, 400}}, {"Shop", {700, 400}}, {"Levels", {300, 200}}, {"Quit", {700, 200}}};
        for (const auto& [name, at] : layout) {
            Buttons.push_back(&MakeButton(name, canvas, at, {200, 80}));
            Clicks.push_back(std::make_unique<CallCounter>());
            Buttons.back()->OnClick += {Clicks.back().get(), &CallCounter::Count};
        }
        MakeButton("Back", canvas, {20, 600}, {80, 80}).Navigation = engine::NavigationMode::None;
        Ui().Navigator().OnCancel += {&Cancels, &CallCounter::Count};
    }

    // A key pressed and let go.
    void Tap(Key key) { Play({InputEvent::KeyPressed(key), InputEvent::KeyReleased(key)}); }
    // Each event in its own frame, as a player would press them.
    void Play(const std::vector<InputEvent>& events) {
        for (const InputEvent& event : events) {
            m_input.At(TheWorld->GetClock().FrameCount + 1, event);
            Frames(1);
        }
    }
    std::string Focused() {
        engine::Selectable* selected = Ui().Navigator().Selected();
        return selected ? selected->GetGameObject().Name() : "none";
    }

    std::vector<engine::Button*> Buttons;
    std::vector<std::unique_ptr<CallCounter>> Clicks;
    CallCounter Cancels;

private:
    engine::ScriptedInput m_input;
};

// One route through the menu by keys, by the D-pad and by the stick: the focus it passes and the
// button it clicks at the end.
struct RouteCase {
    const char* Name;
    std::vector<InputEvent> Route;
    std::vector<std::string> Focus; // after each event
    int Clicked;                    // index of the button clicked, -1 for none
};

class NavigationRouteTest : public NavigationTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(NavigationRouteTest, TheFocusMovesByPositionAndSubmitClicksIt) {
    const RouteCase& c = GetParam();
    std::vector<std::string> seen;
    for (const InputEvent& event : c.Route) {
        Play({event});
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, c.Focus);
    for (size_t i = 0; i < Buttons.size(); ++i) {
        EXPECT_EQ(Clicks[i]->Calls, static_cast<int>(i) == c.Clicked ? 1 : 0)
            << Buttons[i]->GetGameObject().Name();
    }
}

InputEvent K(Key key) {
    return InputEvent::KeyPressed(key);
}
InputEvent Up(Key key) {
    return InputEvent::KeyReleased(key);
}
InputEvent P(ControllerButton button) {
    return InputEvent::PadPressed(button);
}
InputEvent Stick(engine::ControllerAxis axis, float value) {
    return InputEvent::PadAxisMoved(axis, value);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, NavigationRouteTest,
    ::testing::Values(
        RouteCase{"Keys",
                  {K(Key::Down), Up(Key::Down), K(Key::Right), Up(Key::Right), K(Key::Down), Up(Key::Down),
                   K(Key::Left), Up(Key::Left), K(Key::Enter)},
                  {"Play", "Play", "Shop", "Shop", "Quit", "Quit", "Levels", "Levels", "Levels"},
                  2},
        RouteCase{"DPad",
                  {P(ControllerButton::A), InputEvent::PadReleased(ControllerButton::A),
                   P(ControllerButton::DPadRight), P(ControllerButton::DPadDown), P(ControllerButton::DPadUp),
                   P(ControllerButton::DPadUp), InputEvent::PadReleased(ControllerButton::A),
                   P(ControllerButton::A)},
                  {"Play", "Play", "Shop", "Quit", "Shop", "Shop", "Shop", "Shop"},
                  1},
        // A held stick moves once; it must come back before it moves again.
        RouteCase{"Stick",
                  {P(ControllerButton::A), InputEvent::PadReleased(ControllerButton::A),
                   Stick(engine::ControllerAxis::LeftY, -0.9f), Stick(engine::ControllerAxis::LeftY, -0.95f),
                   Stick(engine::ControllerAxis::LeftY, 0.0f), Stick(engine::ControllerAxis::LeftX, 0.8f),
                   P(ControllerButton::A)},
                  {"Play", "Play", "Levels", "Levels", "Levels", "Quit", "Quit"},
                  3}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(NavigationTest, TheFocusIsDrawnAndSkipsWhatCannotBePressed) {
    Tap(Key::Down);
    ASSERT_EQ(Focused(), "Play");
    Frames(10); // the tint settles
    EXPECT_EQ(Buttons[0]->GetComponent<engine::UiImage>()->Tint(), Buttons[0]->SelectedColor);
    EXPECT_EQ(Buttons[1]->GetComponent<engine::UiImage>()->Tint(), Buttons[1]->NormalColor);

    Buttons[1]->Interactable = false; // Shop is locked: the focus goes past it
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "Quit") << "the nearest pressable one that way";
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "Levels");
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "Quit");
    Buttons[3]->GetGameObject().SetActive(false); // a focused widget that goes away drops the focus
    Tap(Key::Enter);
    EXPECT_EQ(Focused(), "Play");
    EXPECT_EQ(Clicks[3]->Calls, 0);
}

// Hover and press with the mouse, each state's tint in turn once it settles.
// A menu names its main button as the first focus; one that cannot take it leaves the top-left rule.
TEST_F(NavigationTest, TheFirstFocusIsThePreferredWidgetWhenItCanTakeIt) {
    Ui().Navigator().PreferFirst(Buttons[3]);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Quit");
    Ui().Navigator().Select(nullptr);
    Buttons[3]->Interactable = false;
    Tap(Key::Enter);
    EXPECT_EQ(Focused(), "Play");
    EXPECT_EQ(Clicks[0]->Calls, 0) << "the first press only focuses";
    TheWorld->Destroy(Buttons[3]->GetGameObject());
    Frames(1);
    Ui().Navigator().Select(nullptr);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "Play") << "a preferred widget that is gone is forgotten";
}

TEST_F(NavigationTest, TheMouseHighlightsWhatItIsOverAndAPressDarkensIt) {
    engine::Button& play = *Buttons[0];
    auto tint = [&] {
        Frames(10);
        return play.GetComponent<engine::UiImage>()->Tint();
    };
    Play({InputEvent::MouseMoved({400, 440}, {1, 0})});
    EXPECT_TRUE(play.IsHovered());
    EXPECT_EQ(tint(), play.HighlightedColor);
    Play({InputEvent::MousePressed(engine::MouseButton::Left, {400, 440})});
    EXPECT_EQ(tint(), play.PressedColor);
    Play({InputEvent::MouseReleased(engine::MouseButton::Left, {400, 440})});
    EXPECT_EQ(Clicks[0]->Calls, 1);
    EXPECT_EQ(tint(), play.HighlightedColor);
    Play({InputEvent::MouseMoved({800, 440}, {400, 0})}); // over to Shop
    EXPECT_FALSE(play.IsHovered());
    EXPECT_TRUE(Buttons[1]->IsHovered());
    EXPECT_EQ(tint(), play.NormalColor);
}

TEST_F(NavigationTest, EscapeAndControllerBCancel) {
    Play({K(Key::Escape), P(ControllerButton::B)});
    EXPECT_EQ(Cancels.Calls, 2);
    EXPECT_EQ(Focused(), "none") << "cancel moves no focus";
}

} // namespace
