/*
 * Follows the screenshot card through its poses (Reset, Open, Start, End) and checks what belongs
 * to each: sorting order, blur, buttons and whether the card is switched on. Most tests begin with
 * Minimised, which takes a screenshot and waits until the card rests as a thumbnail, then raise
 * one request or press the image. The card moves over time, so each check follows a wait chosen to
 * fall within or after a move. Several tests stop game time to show that the moves run on real
 * time.
 */
#include "game/services/ScreenshotTestWorld.h"

#include "game/ui/screenshot/ScreenshotViewController.h"
#include "game/ui/screenshot/ScreenshotViewTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BlurPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace game;

namespace {

class ScreenshotViewTest : public ScreenshotTestWorld {
protected:
    // Takes a screenshot and lets the card pop up and shrink to its thumbnail.
    void Minimised() {
        // Two seconds cover the pop-up, the short hold and the shrinking. The assertion ends this
        // helper alone, not the test that called it.
        Take();
        Seconds(2.0);
        ASSERT_TRUE(AtPose("End"));
    }
    int SortingOrder() { return Card().GetComponent<engine::Canvas>()->SortingOrder; }
    engine::BlurPanel& Blur() { return *Part("Blur")->GetComponent<engine::BlurPanel>(); }
    // The buttons are under the card's root between moves and inside the card during them.
    engine::CanvasGroup& Buttons() {
        // Tries the resting place first and falls back to the card, so a test can read the buttons
        // whether or not a move is running.
        engine::GameObject* buttons = Part("Buttons");
        return *(buttons ? buttons : Part("Card/Buttons"))->GetComponent<engine::CanvasGroup>();
    }
    bool ButtonsInCard() { return Part("Card/Buttons") != nullptr; }
};

TEST_F(ScreenshotViewTest, TheCardPopsUpFullSizeThenShrinksToItsThumbnail) {
    // The checks fall at 0.25 s (still popping up), 0.55 s (open), 0.65 s (still held open) and
    // 1.35 s (shrunk to the thumbnail). A change to the animation lengths has to keep these
    // moments inside their phases.
    Take();
    Seconds(0.25);
    EXPECT_EQ(SortingOrder(), ScreenshotViewTransition::kFrontOrder) << "over every view while it pops up";
    EXPECT_TRUE(Blur().Enabled());
    EXPECT_TRUE(Blur().RaycastTarget) << "the scene behind takes no touches";
    EXPECT_TRUE(ButtonsInCard()) << "the buttons move with the card";
    Seconds(0.3);
    EXPECT_TRUE(AtPose("Open"));
    EXPECT_NEAR(Blur().Color.a, ScreenshotViewTransition::kOpenBlur, 1e-3f);
    EXPECT_FALSE(ButtonsInCard()) << "once open they stand under the card's root";
    EXPECT_FALSE(Card().m_showingImage);

    Seconds(0.1); // held full size for a quarter of a second
    EXPECT_TRUE(AtPose("Open"));
    Seconds(0.7);
    EXPECT_TRUE(AtPose("End"));
    EXPECT_EQ(SortingOrder(), ScreenshotViewTransition::kBackOrder) << "the thumbnail stays under the views";
    EXPECT_FALSE(Blur().Enabled());
    EXPECT_FLOAT_EQ(Buttons().Alpha, 0.0f);
    EXPECT_FALSE(Buttons().Interactable);
}

struct MoveCase {
    // Becomes part of the test's name, so it must be letters, digits or underscores, and unique in
    // the suite.
    const char* Name;
    // Raises the request under test, passing on the callback that the test counts.
    std::function<void(const Action&)> Raise;
    const char* Pose;
    int SortingOrder;
    // Whether the blur panel is enabled is checked apart from its alpha: SemiOpenBlurred ends with
    // the panel off and an alpha of 0.25.
    bool BlurOn;
    float BlurAlpha;
    float ButtonsAlpha;

    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.Name; }
};

class ScreenshotMoveTest : public ScreenshotViewTest, public ::testing::WithParamInterface<MoveCase> {};

// With the game paused (time scale 0) every move still plays to its end on real time.
TEST_P(ScreenshotMoveTest, EachRequestTakesTheCardToItsPoseWhileTheGameIsPaused) {
    const MoveCase& c = GetParam();
    // Runs before time is stopped, so each case starts from the End pose.
    Minimised();
    engine::Time::SetTimeScale(0.0f);
    int called = 0;
    c.Raise([&called] { ++called; });
    EXPECT_EQ(called, 0) << "the callback waits for the end";
    Seconds(0.6);
    // Exactly one call: neither forgotten nor repeated when the move ends.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(AtPose(c.Pose));
    EXPECT_EQ(SortingOrder(), c.SortingOrder);
    EXPECT_EQ(Blur().Enabled(), c.BlurOn);
    EXPECT_NEAR(Blur().Color.a, c.BlurAlpha, 1e-3f);
    EXPECT_FLOAT_EQ(Buttons().Alpha, c.ButtonsAlpha);
    // Buttons that have faded out must not take presses either.
    EXPECT_EQ(Buttons().Interactable, c.ButtonsAlpha > 0.0f);
    EXPECT_TRUE(Card().GetGameObject().ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScreenshotMoveTest,
    ::testing::Values(MoveCase{"Open", [](const Action& done) { Events::OpenScreenshot(done); }, "Open", 100,
                               true, 0.5f, 1.0f},
                      MoveCase{"SemiOpenBlurred",
                               [](const Action& done) { Events::SemiOpenScreenshot(done, 0.0f, true); },
                               "Start", 100, false, 0.25f, 1.0f},
                      MoveCase{"SemiOpenClear",
                               [](const Action& done) { Events::SemiOpenScreenshot(done, 0.0f, false); },
                               "Start", 100, false, 0.0f, 1.0f},
                      MoveCase{"Minimise",
                               [](const Action& done) {
                                   // The card already rests at End, so it is first sent towards
                                   // Open; otherwise the minimise would have nowhere to go. The
                                   // open request is overtaken at once, and the callback must
                                   // still come once.
                                   Events::OpenScreenshot();
                                   Events::MinimiseScreenshot(done);
                               },
                               "End", -1, false, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.Name); });

TEST_F(ScreenshotViewTest, ClosingThrowsTheCardAwayThenCallsBackThenSwitchesItOff) {
    Minimised();
    engine::Time::SetTimeScale(0.0f);
    // Starts false, so a true value later proves two things: the callback ran, and the card was
    // still switched on when it did.
    bool activeAtCallback = false;
    Events::CloseScreenshot(
        [this, &activeAtCallback] { activeAtCallback = Card().GetGameObject().ActiveSelf(); }, 0.25f);
    // The close has a delay of 0.25 s. At 0.5 s the card is in flight, and at 0.8 s it is gone.
    Seconds(0.5);
    EXPECT_TRUE(Card().GetGameObject().ActiveSelf()) << "after the delay the card is still flying";
    Seconds(0.3);
    EXPECT_TRUE(activeAtCallback);
    EXPECT_FALSE(Card().GetGameObject().ActiveSelf());
    EXPECT_TRUE(AtPose("Reset")) << "at rest, ready to pop up again";
    EXPECT_FLOAT_EQ(Blur().Color.a, 0.0f);
    EXPECT_TRUE(ButtonsInCard());

    // Switched off, it hears no more requests; a new screenshot brings it back.
    Events::OpenScreenshot();
    Seconds(0.6);
    EXPECT_TRUE(AtPose("Reset"));
    Take();
    Seconds(0.55);
    EXPECT_TRUE(Card().GetGameObject().ActiveSelf());
    EXPECT_TRUE(AtPose("Open"));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenshotViewTest, TheImageButtonEnlargesTheCardAndShrinksItBackWhereItBelongs) {
    WriteView(View::Continue, R"([{"type": "ProbeView"}])");
    struct Case {
        const char* Name;
        bool ContinueShown;
        const char* Back; // where the second press takes it
    };
    // The names are used in failure messages alone, so they may hold spaces. The plain case comes
    // first because the continue view, once shown, stays up.
    for (const Case& c : {Case{"alone", false, "End"}, Case{"over the continue view", true, "Start"}}) {
        Minimised();
        if (c.ContinueShown) {
            Events::ShowView(View::Continue, true);
            Frames(2);
            ASSERT_TRUE(Events::GetIsViewActive(View::Continue));
        }
        ASSERT_TRUE(engine::UiPointer::Click(PathOf("Card/Frame"))) << c.Name;
        EXPECT_TRUE(Card().m_showingImage) << c.Name;
        Seconds(0.6);
        EXPECT_TRUE(AtPose("Open")) << c.Name;
        ASSERT_TRUE(engine::UiPointer::Click(PathOf("Card/Frame"))) << c.Name;
        EXPECT_FALSE(Card().m_showingImage) << c.Name;
        Seconds(0.6);
        EXPECT_TRUE(AtPose(c.Back)) << c.Name;
        EXPECT_FLOAT_EQ(Blur().Color.a, 0.0f) << c.Name << ": no blur either way";
    }
}

TEST_F(ScreenshotViewTest, TheCardHoldsItsPoseWhenTheScreenTurns) {
    Minimised();
    // A portrait surface moves the poses themselves, so the resting card has to follow its End
    // pose to the new place.
    TheWorld->Service<engine::Renderer>().SetSurfaceSize(720, 1280);
    Frames(3);
    EXPECT_TRUE(AtPose("End"));
    const auto* end = Part("Poses/End")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(end->AnchoredPosition.x, -264.0f) << "the tall screen's thumbnail place";
}

} // namespace
