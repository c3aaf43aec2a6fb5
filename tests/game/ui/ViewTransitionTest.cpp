/*
 * Checks the enter and leave animations of views: their scale and fade, when the view's button
 * answers, and which clock they follow. The fixture puts a full-screen panel with a
 * GenericViewTransition and one button under the test canvas, and the tests start Show or Hide and
 * sample the panel as time runs. The parameterized test adds the HUD and Home transitions to the
 * same panel and starts one of the three with the time scale at zero.
 */
#include "game/ui/UiTestWorld.h"

#include "game/ui/GenericViewTransition.h"
#include "game/ui/hud/HudViewRefs.h"
#include "game/ui/home/HomeViewTransition.h"
#include "game/ui/hud/HudViewTransition.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointer.h"

#include <ostream>
#include <string>
#include <utility>

using namespace game;

namespace {

// A full-screen view under the test canvas with one button in its middle.
class ViewTransitionTest : public UiTestWorld {
protected:
    ViewTransitionTest() {
        engine::GameObject& view = Create("Panel", engine::UiPointer::Find("Views"));
        auto& area = view.AddComponent<engine::RectTransform>();
        area.AnchorMin = {0.0f, 0.0f};
        area.AnchorMax = {1.0f, 1.0f};
        area.SizeDelta = {0.0f, 0.0f};
        Group = &view.AddComponent<engine::CanvasGroup>();
        Transition = &view.AddComponent<GenericViewTransition>();
        Transition->CanvasGroup = Group;
        engine::GameObject& button = Create("Button", &view);
        button.AddComponent<engine::RectTransform>().SizeDelta = {200.0f, 100.0f};
        button.AddComponent<engine::UiImage>();
        button.AddComponent<engine::Button>().OnClick += {this, &ViewTransitionTest::CountClick};
    }

    void CountClick() { ++Clicks; }
    float Scale() const { return Transition->GetTransform().LocalScale().x; }
    bool Active() const { return Transition->GetGameObject().ActiveSelf(); }
    bool Clickable() const { return Group->Interactable && Group->BlocksRaycasts; }
    // Judges by the counter, not by what Click returns. The exchange sets the counter back to 0,
    // so each call reports only its own press.
    bool ClickButton() {
        engine::UiPointer::Click("Views/Panel/Button");
        return std::exchange(Clicks, 0) == 1;
    }

    engine::CanvasGroup* Group = nullptr;
    GenericViewTransition* Transition = nullptr;
    int Clicks = 0;
};

TEST_F(ViewTransitionTest, ShowShrinksFromFourTimesItsSizeWhileFadingInForOneSecond) {
    // Switched off first, so that the check below proves Show activates the object itself.
    Transition->GetGameObject().SetActive(false);
    Transition->Show(true);
    EXPECT_TRUE(Active());
    Seconds(0.5);
    // The scale runs evenly from 4 to 1 in one second: 4 - 3 * 0.5 = 2.5 at the half. The
    // tolerance of 0.06 is a little more than one frame's step, 3 / 60 = 0.05.
    EXPECT_NEAR(Scale(), 2.5f, 0.06f);
    EXPECT_NEAR(Group->Alpha, 0.5f, 0.02f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Group->Alpha, 1.0f);
    EXPECT_TRUE(Clickable());
}

TEST_F(ViewTransitionTest, HideGrowsAndFadesOutThenSwitchesTheViewOff) {
    Transition->Hide(true);
    Seconds(0.5);
    // The same line run backwards: 1 + 3 * 0.5 = 2.5.
    EXPECT_NEAR(Scale(), 2.5f, 0.06f);
    EXPECT_NEAR(Group->Alpha, 0.5f, 0.02f);
    EXPECT_TRUE(Active());
    Seconds(0.5);
    EXPECT_FALSE(Active());
    EXPECT_FLOAT_EQ(Group->Alpha, 0.0f);
    EXPECT_FALSE(Group->Interactable);
    EXPECT_FALSE(Group->BlocksRaycasts);
}

TEST_F(ViewTransitionTest, WidgetsRespondUntilTheLeaveAnimationEnds) {
    Transition->Hide(true);
    Seconds(0.9);
    // At 0.9 s the view has almost faded out, yet its button still takes the press; it stops only
    // when the leave ends at one second.
    EXPECT_TRUE(ClickButton());
    Seconds(0.2);
    EXPECT_FALSE(Active());

    // Coming back, the view takes presses only once it is fully in.
    Transition->Show(true);
    Seconds(0.5);
    EXPECT_FALSE(ClickButton());
    Seconds(0.6);
    EXPECT_TRUE(ClickButton());
}

TEST_F(ViewTransitionTest, AShowDuringTheLeaveKillsItAndStartsAgainFromTheFar) {
    Transition->Hide(true);
    Seconds(0.5);
    Transition->Show(true);
    Frames(1);
    // One frame of 1/60 s into a fresh enter the scale is 4 - 0.05 = 3.95. Going on from the
    // interrupted leave would give a value near 2.5 instead.
    EXPECT_NEAR(Scale(), 4.0f - 3.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Group->Alpha, 1.0f / 60.0f, 1e-3f);
    // Well past the half second the leave had left, so a leave that was not killed would have
    // switched the view off by now.
    Seconds(2.0);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ViewTransitionTest, ASecondShowRestartsTheEnterAnimation) {
    Transition->Show(true);
    // By now the scale is down to 4 - 3 * 0.75 = 1.75, far from the 3.95 expected one frame after
    // the restart.
    Seconds(0.75);
    Transition->Show(true);
    Frames(1);
    EXPECT_NEAR(Scale(), 4.0f - 3.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Group->Alpha, 1.0f / 60.0f, 1e-3f);
}

TEST_F(ViewTransitionTest, AViewWithoutItsCanvasGroupIsAnError) {
    // The component itself stays on the object; only the reference is cleared, and Show does not
    // look for a replacement.
    Transition->CanvasGroup = nullptr;
    EXPECT_THROW(Transition->Show(true), std::logic_error);
}

// Which clock each transition follows while the game is paused.
enum class Variant { Generic, Hud, Home };

struct PausedCase {
    const char* Name;
    Variant Kind;         // the HUD and Home variants follow game time
    bool IgnoreTimeScale; // what the generic one is given
    float ScaleAfterHalfASecond;

    // GoogleTest finds this function by argument-dependent lookup and uses it to print the
    // parameter.
    friend void PrintTo(const PausedCase& c, std::ostream* os) { *os << c.Name; }
};

class PausedTransitionTest : public ViewTransitionTest, public ::testing::WithParamInterface<PausedCase> {};

TEST_P(PausedTransitionTest, OnlyUnscaledTransitionsMoveAtTimeScaleZero) {
    const PausedCase& c = GetParam();
    engine::GameObject& view = Transition->GetGameObject();
    // Both refs records point at the panel's one CanvasGroup, and the three transitions sit on one
    // object, so Scale() reads the result whichever of them runs.
    view.AddComponent<HudViewRefs>().CanvasGroup = Group;
    view.AddComponent<HomeViewRefs>().CanvasGroup = Group;
    auto& hud = view.AddComponent<HudViewTransition>();
    auto& home = view.AddComponent<HomeViewTransition>();
    // Set before the switch below, so the transition starts with game time already stopped. A
    // variant on game time stays at 4, and the unscaled one reaches 2.5.
    engine::Time::SetTimeScale(0.0f);
    switch (c.Kind) {
    case Variant::Generic:
        Transition->Show(c.IgnoreTimeScale);
        break;
    case Variant::Hud:
        hud.Show();
        break;
    case Variant::Home:
        home.Show();
        break;
    }
    Seconds(0.5);
    EXPECT_NEAR(Scale(), c.ScaleAfterHalfASecond, 0.06f);
    // Lets the waiting variants run and also restores the scale for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
    // Long enough for a whole one-second enter, which the variants held at 4 still have before
    // them.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "every variant finishes once time runs";
}

// The last argument turns each case's Name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clocks, PausedTransitionTest,
                         ::testing::Values(PausedCase{"GenericUnscaled", Variant::Generic, true, 2.5f},
                                           PausedCase{"GenericScaled", Variant::Generic, false, 4.0f},
                                           PausedCase{"Hud", Variant::Hud, false, 4.0f},
                                           PausedCase{"Home", Variant::Home, false, 4.0f}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

} // namespace
