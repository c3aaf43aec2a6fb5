/*
 * Tests the in-game HUD in both directions: values sent through the static Events must appear in
 * its widgets, and touches, keys, controller input and focus changes must come back out as raised
 * events. HudHub subscribes to those events, answers the HUD's questions and logs what it raises
 * as strings, which tests compare in order. HudViewTest shows the view, waits until it has fully
 * entered and empties the log, so most test bodies begin with a quiet HUD. Scripted input is
 * booked against frame numbers and needs Frames or Seconds to be stepped afterwards, while
 * UiPointer calls are checked straight away. Event subscriptions, the time scale and the
 * focus-loss switch are static state, so what a test changes there has to be put back.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/data/LevelGoal.h"
#include "game/ui/UiController.h"
#include "game/ui/ViewAnimation.h"
#include "game/ui/hud/GoalProgressLine.h"
#include "game/ui/hud/HudDesktopControls.h"
#include "game/ui/hud/HudViewController.h"
#include "game/ui/hud/HudViewData.h"
#include "game/ui/hud/HudViewRefs.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointer.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

using engine::Color;

// Compared exactly, not within a tolerance, so a blink or pulse that stops slightly short of full
// white fails the test.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A darkened star is expected to be black as well as transparent. The ability test also uses this
// value to knock the icon out of its settled state.
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Plays the parts the HUD talks to: answers its questions and writes down what it raises.
class HudHub {
public:
    // These four answers are read at the moment the HUD asks, so a test can change one between two
    // events.
    int Scores = 70;
    float Health = 100.0f;
    float Armour = 50.0f;
    int HeatLevel = -1; // 0-based; -1 for none
    std::vector<std::string> Calls;

    // The events outlive each fixture, so the destructor takes off exactly what the constructor
    // put on. A subscription left behind would call into a destroyed hub.
    HudHub() { Listen(true); }
    ~HudHub() { Listen(false); }

    // Hands over the log and leaves an empty one, so a second call returns only what was raised
    // since the first.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

private:
    int GetScores() { return Scores; }
    float GetHealth() { return Health; }
    float GetArmour() { return Armour; }
    int GetHeatLevel() { return HeatLevel; }
    void Left(bool down) { Calls.push_back(std::string("Left ") + (down ? "down" : "up")); }
    void Right(bool down) { Calls.push_back(std::string("Right ") + (down ? "down" : "up")); }
    void Audio(AudioType audio) { Calls.push_back("PlayAudio " + engine::EnumName(audio)); }
    // The suffix appears only for an instant change, so a test expecting "Camera HUD" also checks
    // that the change was not instant.
    void Camera(CameraState state, bool instant) {
        Calls.push_back("Camera " + engine::EnumName(state) + (instant ? " instant" : ""));
    }
    void Pause() { Calls.push_back("GamePause"); }
    void Lose() { Calls.push_back("GameLose"); }

    // Subscribing and unsubscribing share one list, so an event added here is removed by the
    // destructor without a second edit.
    void Listen(bool add) {
        Events::OnGetScores.SetSubscribed({this, &HudHub::GetScores}, add);
        Events::OnGetPlayerHealth.SetSubscribed({this, &HudHub::GetHealth}, add);
        Events::OnGetPlayerArmour.SetSubscribed({this, &HudHub::GetArmour}, add);
        Events::OnGetHeatLevel.SetSubscribed({this, &HudHub::GetHeatLevel}, add);
        Events::OnLeftButtonDown.SetSubscribed({this, &HudHub::Left}, add);
        Events::OnRightButtonDown.SetSubscribed({this, &HudHub::Right}, add);
        Events::OnPlayAudio.SetSubscribed({this, &HudHub::Audio}, add);
        Events::OnChangeCameraState.SetSubscribed({this, &HudHub::Camera}, add);
        // These two events are combined with + and - instead of SetSubscribed. The delegates are
        // built anew on each call, so removal relies on two delegates with the same object and
        // method counting as equal.
        const Delegate<void()> pause(this, &HudHub::Pause);
        const Delegate<void()> lose(this, &HudHub::Lose);
        Events::OnGamePause = add ? Events::OnGamePause + pause : Events::OnGamePause - pause;
        Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
    }
};

// The game's own HUD template, shown by the view manager.
class HudViewTest : public UiTestWorld {
protected:
    // Points asset loading at the source tree's assets, so the template is found whatever
    // directory the tests run from. It has to happen before the first view is shown.
    HudViewTest() { engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets"); }
    // The switch is static and one test turns it off. Restoring it here rather than in that test
    // covers an early exit too.
    ~HudViewTest() override { HudDesktopControls::SetPauseOnFocusLoss(true); }

    // With an empty value the HUD asks the hub for its numbers; with a HudViewData it shows that
    // record. The view is entered completely before this returns, so later timings in a test count
    // from a HUD at rest.
    HudViewController& ShowHud(const std::any& data = {}) {
        Events::ShowView(View::HUD, false, data);
        Frames(2);
        auto* hud = dynamic_cast<HudViewController*>(Views().GetViewController(View::HUD));
        EXPECT_NE(hud, nullptr) << "the HUD template did not load";
        Seconds(1.0); // fully in
        // Showing the HUD raises calls of its own, such as the camera change that HudRefreshTest
        // checks. Dropping them leaves only what the test itself causes.
        Hub.Take();
        return *hud;
    }
    // Goes through the cached controller, so it still works after the HUD has been hidden. The HUD
    // must have been shown once before.
    HudViewRefs& Refs() { return *Views().GetCachedViewController(View::HUD)->GetComponent<HudViewRefs>(); }
    // The alpha of each heat star, in order.
    std::vector<float> Stars() {
        std::vector<float> alphas;
        for (const auto& star : Refs().HeatStars) {
            alphas.push_back(star->Color.a);
        }
        return alphas;
    }
    // Null when the template holds no goal line, so callers assert on the result before using it.
    GoalProgressLine* GoalLine() {
        return Views()
            .GetCachedViewController(View::HUD)
            ->GetGameObject()
            .GetComponentInChildren<GoalProgressLine>();
    }
    // A gauge is drawn by stretching its bar along x, so the local x scale is the fraction shown:
    // 42.5 health gives 0.425.
    float BarScale(const engine::Ref<engine::UiImage>& bar) { return bar->GetTransform().LocalScale().x; }
    // Created on first use, bound to the world's input system, and then reused so that all input
    // of a test is booked on one script.
    engine::ScriptedInput& Keys() {
        if (!m_keys) {
            m_keys = std::make_unique<engine::ScriptedInput>(TheWorld->Service<engine::InputSystem>());
        }
        return *m_keys;
    }
    // The earliest frame that input can still be booked for. The value moves only when the world
    // is stepped, so several calls in a row share one base, and offsets such as +2 and +4 are
    // distances from the same frame.
    std::int64_t NextFrame() const { return TheWorld->GetClock().FrameCount + 1; }

    HudHub Hub;

private:
    std::unique_ptr<engine::ScriptedInput> m_keys;
};

// The two ways a HUD gets its values: handed a record, or reading the hub.
struct RefreshCase {
    const char* Name;
    // True passes a HudViewData with the show; false passes an empty value, which sends the HUD to
    // the hub.
    bool GivenData;
    std::string Money;
    std::string Health;
    std::string Armour;
    float HealthBar;
    // Not limited to 1: the hub's 150 armour is expected to stretch the bar to 1.5.
    float ArmourBar;
    std::vector<float> Stars;

    friend void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.Name; }
};

class HudRefreshTest : public HudViewTest, public ::testing::WithParamInterface<RefreshCase> {};

// The hub's answers differ from the record in every value (70 against 1250, 0 against 42.5, 150
// against 100, two stars against three), so a HUD reading the wrong source fails. ShowHud is not
// used because it would discard the camera call checked at the end and would wait past the first
// frames.
TEST_P(HudRefreshTest, ShowsMoneyGaugesAndStarsWithoutBlinking) {
    const RefreshCase& c = GetParam();
    Hub.Scores = 70;
    Hub.Health = 0.0f;
    Hub.Armour = 150.0f;
    Hub.HeatLevel = 1; // announced as level 2
    Events::ShowView(View::HUD, false,
                     c.GivenData ? std::any(HudViewData(1250, 42.5f, 100.0f, 3)) : std::any());
    Frames(2);
    EXPECT_EQ(Refs().MoneyText->Content, c.Money);
    EXPECT_EQ(Refs().HealthText->Content, c.Health);
    EXPECT_EQ(Refs().ArmourText->Content, c.Armour);
    EXPECT_FLOAT_EQ(BarScale(Refs().HealthBar), c.HealthBar);
    EXPECT_FLOAT_EQ(BarScale(Refs().ArmourBar), c.ArmourBar);
    EXPECT_EQ(Stars(), c.Stars);
    // A blink takes half a second each way, so a star that had started one would be visibly
    // between dark and lit by now.
    Seconds(0.3);
    EXPECT_EQ(Stars(), c.Stars) << "a shown HUD does not blink its stars";
    // Comparing the whole log also proves that showing the HUD raises nothing besides the camera
    // change.
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{"Camera HUD"});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HudRefreshTest,
    ::testing::Values(
        // Halves round away from zero; the bar scale is the value over 100.
        RefreshCase{"GivenRecord", true, "$1250", "43", "100", 0.425f, 1.0f, {1, 1, 1, 0, 0}},
        // No record: the hub's 0-based heat level lights one star more than its number.
        RefreshCase{"FromTheHub", false, "$70", "0", "150", 0.0f, 1.5f, {1, 1, 0, 0, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Both gauges start at 100, so each new value can only have come from its event. The text is
// rounded but the bar is not: 42.5 reads "43" while the bar stands at 0.425.
TEST_F(HudViewTest, HealthAndArmourFollowTheirEventsWhileShown) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 0));
    Events::UpdateHealth(42.5f);
    Events::UpdateArmour(0.0f);
    EXPECT_EQ(Refs().HealthText->Content, "43");
    EXPECT_FLOAT_EQ(BarScale(Refs().HealthBar), 0.425f);
    EXPECT_EQ(Refs().ArmourText->Content, "0");
    EXPECT_FLOAT_EQ(BarScale(Refs().ArmourBar), 0.0f);
}

// The event's level counts from 1, so level 3 concerns the star at index 2. The star rises for
// half a second and falls for half a second, lit at 0.5 and dark at 1.0. The sample at 3.05 lies
// just past the end because at 3.0 the rhythm would have it dark; those at 4.0 and 5.0 show that
// the blink does not start again.
TEST_F(HudViewTest, ANewHeatLevelBlinksTheNewStarForThreeSecondsThenKeepsItLit) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 2));
    Events::ChangeHeatLevel(3);
    // (seconds after the change, alpha of star 2), sampled along the blink.
    const std::vector<std::pair<double, float>> timeline = {
        {0.5, 1.0f}, {1.0, 0.0f}, {1.5, 1.0f}, {2.0, 0.0f}, {3.05, 1.0f}, {4.0, 1.0f}, {5.0, 1.0f}};
    // The timeline holds absolute times but Seconds steps by an amount, so each round steps only
    // the difference: from 1.0 to 1.5 it steps 0.5.
    double elapsed = 0.0;
    for (const auto& [at, alpha] : timeline) {
        Seconds(at - elapsed);
        elapsed = at;
        const std::vector<float> stars = Stars();
        // Only the blinking star gets a tolerance, since frames rarely land exactly on its turning
        // points. The other four must not move at all and are compared exactly.
        EXPECT_NEAR(stars[2], alpha, 0.05f) << "star 2 at " << at << " s";
        EXPECT_EQ(stars[0], 1.0f) << at << " s";
        EXPECT_EQ(stars[1], 1.0f) << at << " s";
        EXPECT_EQ(stars[3], 0.0f) << at << " s";
        EXPECT_EQ(stars[4], 0.0f) << at << " s";
    }
    EXPECT_EQ(Refs().HeatStars[2]->Color, kWhite);
}

// Checked twice: straight after the event, with no frame stepped, so the darkening must happen
// inside the call; and four seconds later, past the end of a three-second blink, so a blink that
// was not cancelled would have lit its star again.
TEST_F(HudViewTest, RemovingTheHeatDarkensEveryStarAtOnceEvenMidBlink) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 1));
    Events::ChangeHeatLevel(4);
    Seconds(0.7);
    Events::RemoveHeat();
    EXPECT_EQ(Stars(), (std::vector<float>{0, 0, 0, 0, 0}));
    Seconds(4.0);
    EXPECT_EQ(Stars(), (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Refs().HeatStars[0]->Color, kClear);
}

// The money grows first and changes its text at the peak. A second kill during that growth must
// neither lose the newer score nor leave the money enlarged, hence the exact scale of 1 at the
// end.
TEST_F(HudViewTest, AKillPopsTheMoneyAndShowsTheNewScore) {
    ShowHud(HudViewData(10, 100.0f, 100.0f, 0));
    engine::Transform& money = Refs().MoneyText->GetTransform();
    // The new text comes from the hub's answer and not from the event's argument, so the answer is
    // changed before the event is raised.
    Hub.Scores = 20;
    Events::UpdateKillCount(1);
    Seconds(0.1);
    EXPECT_GT(money.LocalScale().x, 1.1f);
    EXPECT_EQ(Refs().MoneyText->Content, "$10") << "the text changes at the top of the pop";
    Hub.Scores = 30;
    Events::UpdateKillCount(1); // a second kill within the pop
    Seconds(0.2);
    EXPECT_EQ(Refs().MoneyText->Content, "$30");
    Seconds(0.5);
    EXPECT_FLOAT_EQ(money.LocalScale().x, 1.0f);
    EXPECT_EQ(Refs().MoneyText->Content, "$30");
}

// The pulse takes a second each way: clear at 1.0 s, white again at 2.0 s. The recharge time given
// is also 1.0 s, yet the icon is at its faintest then, because the completion event is what
// settles it.
TEST_F(HudViewTest, TheAbilityIconPulsesWhileRechargingAndSettlesWhite) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 0));
    engine::UiImage& icon = *Refs().AbilityIcon;
    Events::StartRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    Seconds(1.0);
    EXPECT_NEAR(icon.Color.a, 0.0f, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(icon.Color.a, 1.0f, 0.05f);
    Seconds(0.5);
    // The first check after this wants white at once, without a frame; the second, half a second
    // later, catches a pulse that is still running and would fade the icon again.
    Events::CompleteRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    EXPECT_EQ(icon.Color, kWhite);
    Seconds(0.5);
    EXPECT_EQ(icon.Color, kWhite);

    // Completing with no pulse running only makes sure the icon is white.
    icon.Color = kClear;
    Events::CompleteRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    EXPECT_EQ(icon.Color, kWhite);
}

// The right half goes down before the left comes up, so both are held for a while. The order of
// the log shows that pressing one does not release the other.
TEST_F(HudViewTest, TheSteeringHalvesRaiseDownAndUpAndTheTwoCanBeHeldTogether) {
    ShowHud(HudViewData());
    engine::UiPointer::Press("Views/HUD/LeftButton");
    engine::UiPointer::Press("Views/HUD/RightButton");
    engine::UiPointer::Release("Views/HUD/LeftButton");
    engine::UiPointer::Release("Views/HUD/RightButton");
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"Left down", "Right down", "Left up", "Right up"}));
}

// The order is part of the check: the click sound is raised before the pause.
TEST_F(HudViewTest, ThePauseButtonClicksThenPauses) {
    ShowHud(HudViewData());
    EXPECT_TRUE(engine::UiPointer::Click("Views/HUD/PauseButton"));
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"PlayAudio GenericUiClick", "GamePause"}));
}

TEST_F(HudViewTest, TheBackKeyLosesTheRunOncePerPress) {
    ShowHud(HudViewData());
    // The first press is held for ten frames and must still count once. The second begins twenty
    // frames after the first, well after its release, and the thirty frames stepped below cover
    // both.
    Keys().Tap(engine::Key::Escape, NextFrame(), 10);
    Keys().Tap(engine::Key::Escape, NextFrame() + 20, 1);
    Frames(30);
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"GameLose", "GameLose"}));
}

// Desktop keys: each drives one of the HUD's controls, raising what a touch on it raises.
struct KeyCase {
    const char* Name;
    engine::Key Key;
    // The complete log expected, in order, so a key that also drove a second control would fail.
    std::vector<std::string> Raised;

    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }
};

class HudKeyTest : public HudViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HudKeyTest, AKeyDrivesItsControl) {
    ShowHud(HudViewData());
    // Ten frames are stepped for a five-frame tap so that the release is heard as well as the
    // press.
    Keys().Tap(GetParam().Key, NextFrame(), 5);
    Frames(10);
    EXPECT_EQ(Hub.Take(), GetParam().Raised);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HudKeyTest,
    ::testing::Values(KeyCase{"A", engine::Key::A, {"Left down", "Left up"}},
                      KeyCase{"LeftArrow", engine::Key::Left, {"Left down", "Left up"}},
                      KeyCase{"D", engine::Key::D, {"Right down", "Right up"}},
                      KeyCase{"RightArrow", engine::Key::Right, {"Right down", "Right up"}},
                      KeyCase{"P", engine::Key::P, {"PlayAudio GenericUiClick", "GamePause"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// All four frames are counted from the same base: A is down from +0 to +4 and Right from +2 to +6,
// so both are held between +2 and +4. A key of one kind is paired with an arrow to show that they
// mix.
TEST_F(HudViewTest, BothSteeringKeysTogetherHoldBothHalves) {
    ShowHud(HudViewData());
    Keys().Press(engine::Key::A, NextFrame());
    Keys().Press(engine::Key::Right, NextFrame() + 2);
    Keys().Release(engine::Key::A, NextFrame() + 4);
    Keys().Release(engine::Key::Right, NextFrame() + 6);
    Frames(10);
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"Left down", "Right down", "Left up", "Right up"}));
}

TEST_F(HudViewTest, LosingTheWindowsFocusPausesTheRunUnlessTurnedOff) {
    ShowHud(HudViewData());
    Keys().Press(engine::Key::A, NextFrame());
    // No release of A is scripted, so the "Left up" expected below has to come from the focus loss
    // itself, and before the pause is raised.
    Keys().At(NextFrame() + 3, engine::InputEvent::Focus(false));
    Frames(5);
    // Keys held when the focus went are let go.
    EXPECT_EQ(Hub.Take(),
              (std::vector<std::string>{"Left down", "Left up", "PlayAudio GenericUiClick", "GamePause"}));

    HudDesktopControls::SetPauseOnFocusLoss(false);
    // Focus has to return first so that the next loss is a real change and the silence can only be
    // due to the switch.
    Keys().At(NextFrame(), engine::InputEvent::Focus(true));
    Keys().At(NextFrame() + 1, engine::InputEvent::Focus(false));
    Frames(5);
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{});
}

// The HUD is still active during these three frames, so being visible is not enough for it to
// raise a pause: once it has begun to leave it must stay quiet.
TEST_F(HudViewTest, AFocusLossAfterTheHudWasReplacedDoesNotPauseAgain) {
    ShowHud(HudViewData());
    Events::HideView(View::HUD); // leaving: still on screen for a second
    Keys().At(NextFrame(), engine::InputEvent::Focus(false));
    Frames(3);
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{});
}

TEST_F(HudViewTest, AHiddenHudHearsNothingAndItsControlsAreEmptied) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 0));
    Events::HideView(View::HUD);
    // Slightly longer than the one-second leave. The listener counts below are meaningful only
    // once the HUD is inactive, which is why the next check stops the test if it fails.
    Seconds(1.1);
    ASSERT_FALSE(Refs().GetGameObject().ActiveSelf());
    // The counts are unsigned, so a sum of zero means that each of the four is zero.
    EXPECT_EQ(Refs().LeftButton->PointerDown.Count() + Refs().LeftButton->PointerUp.Count() +
                  Refs().RightButton->PointerDown.Count() + Refs().RightButton->PointerUp.Count(),
              0u);
    EXPECT_EQ(Refs().PauseButton->OnClick.Count(), 0u);
    Events::UpdateHealth(10.0f);
    Events::ChangeHeatLevel(2);
    // Still the 100 from the record: the 10 sent while the HUD was hidden was not heard.
    EXPECT_EQ(Refs().HealthText->Content, "100");
    EXPECT_EQ(Stars(), (std::vector<float>{0, 0, 0, 0, 0}));

    // Shown again, it rebuilds everything from the hub and listens again.
    Hub.Health = 64.0f;
    Hub.HeatLevel = 0;
    // No frame is stepped before the checks, so the refresh has to happen within the show itself.
    // With no record given, the hub's 64 health and 0-based heat level 0 become "64" and one lit
    // star.
    Events::ShowView(View::HUD);
    EXPECT_EQ(Refs().HealthText->Content, "64");
    EXPECT_EQ(Stars(), (std::vector<float>{1, 0, 0, 0, 0}));
    Events::UpdateHealth(12.0f);
    EXPECT_EQ(Refs().HealthText->Content, "12");
}

TEST_F(HudViewTest, AShowWhilePausedStillAnimatesIn) {
    // Stopped before the show, so the entry animation can reach full scale only if it does not
    // depend on scaled time. The button must then take a click as well.
    engine::Time::SetTimeScale(0.0f);
    HudViewController& hud = ShowHud(HudViewData());
    EXPECT_FLOAT_EQ(hud.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(engine::UiPointer::Click("Views/HUD/PauseButton"));
    // The time scale is shared, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

} // namespace

namespace {

// The HUD in every shape of screen with the widest money it will show: no two parts overlap, all stay
// on screen, the money fits its box, and the ability stays clear of the car.
struct ScreenCase {
    int Width;
    int Height;
    // What matters is the number of digits: 1234567 gives a text of eight characters with the
    // dollar sign.
    int Scores;

    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.Width << "x" << c.Height; }
};

class HudLayoutTest : public HudViewTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // Gives a part's bounds in screen pixels, which is what the screen size is measured in. A
    // missing part is reported and yields an empty rectangle, so the remaining parts are still
    // checked; an ASSERT could not be used in a function that returns a value.
    engine::UiRect Bounds(const std::string& path) {
        engine::GameObject* object = engine::UiPointer::Find("Views/HUD/" + path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::RectTransform>()->Placement().ScreenBounds()
                      : engine::UiRect{};
    }
    // Parts that merely touch, or meet through rounding, do not count: the shared area must exceed
    // half a pixel both ways. One 40 pixels wide but 0.3 high is no overlap.
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        const engine::UiRect both = a.Intersect(b);
        return both.Size.x > 0.5f && both.Size.y > 0.5f;
    }
};

TEST_P(HudLayoutTest, NothingOverlapsAndEverythingStaysOnScreen) {
    const ScreenCase& c = GetParam();
    // Set before the HUD is shown so that the view is laid out for this shape of screen from the
    // start.
    TheWorld->Service<engine::Renderer>().SetSurfaceSize(c.Width, c.Height);
    ShowHud(HudViewData(c.Scores, 100.0f, 100.0f, 5));
    // Brings the layout up to date so that the bounds read below are current.
    TheWorld->Service<engine::UiSystem>().UpdateLayout();

    // The label is a child of the ability but can reach beyond its rectangle, so the two are
    // joined into the smallest box holding both. That box is used for the overlap checks and for
    // the car.
    engine::UiRect ability = Bounds("Ability");
    const engine::UiRect label = Bounds("Ability/Label");
    ability =
        engine::UiRect::FromMinMax(glm::min(ability.Min, label.Min), glm::max(ability.Max(), label.Max()));
    const std::vector<std::pair<std::string, engine::UiRect>> parts = {
        {"Status", Bounds("Status")},
        {"Money", Bounds("Money")},
        {"Stars", Bounds("Stars")},
        {"Pause", Bounds("PauseButton")},
        {"Ability", ability},
        {"LeftHint", Bounds("LeftButton/Hint")},
        {"RightHint", Bounds("RightButton/Hint")}};
    const engine::UiRect screen{{0.0f, 0.0f}, {static_cast<float>(c.Width), static_cast<float>(c.Height)}};
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::UiRect& part = parts[i].second;
        EXPECT_GE(part.Min.x, screen.Min.x - 0.5f) << parts[i].first;
        EXPECT_GE(part.Min.y, screen.Min.y - 0.5f) << parts[i].first;
        EXPECT_LE(part.Max().x, screen.Max().x + 0.5f) << parts[i].first;
        EXPECT_LE(part.Max().y, screen.Max().y + 0.5f) << parts[i].first;
        // Starting at i + 1 visits each pair once and never compares a part with itself: seven
        // parts make 21 pairs.
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(part, parts[j].second)) << parts[i].first << " and " << parts[j].first;
        }
    }

    engine::Text& money = *Refs().MoneyText;
    EXPECT_EQ(money.Content, "$" + std::to_string(c.Scores));
    const engine::TextLayout* layout = money.Layout();
    ASSERT_NE(layout, nullptr);
    // The text's width is in screen pixels and the box's in canvas units, so the width is divided
    // by the canvas scale first. At a scale of 1.5, a text 300 pixels wide needs 200 units.
    EXPECT_LE(layout->UnwrappedWidth() / money.GetComponent<engine::RectTransform>()->Placement().CanvasScale,
              money.GetComponent<engine::RectTransform>()->Rect().Size.x + 0.01f)
        << "the money is wider than its box";
    // The font may shrink to make the money fit, but not below the smallest size set on the text.
    EXPECT_GE(money.FittedFontSize(), money.MinFontSize);

    // Where the car sits: the middle third across, the lower two thirds up.
    const engine::Vector2 size{static_cast<float>(c.Width), static_cast<float>(c.Height)};
    // Screen y grows upwards here, so the box starts at the bottom edge. On 1280x720 it runs from
    // about 427 to 853 across and from 0 to 480 up.
    const engine::UiRect car = engine::UiRect::FromMinMax({size.x / 3.0f, 0.0f}, size * (2.0f / 3.0f));
    EXPECT_FALSE(Overlap(ability, car)) << "the ability covers the car";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(ScreenCase{800, 480, 1234567}, ScreenCase{1280, 720, 1234567},
                                           ScreenCase{1560, 720, 1234567}, ScreenCase{1920, 1080, 1234567},
                                           ScreenCase{1024, 768, 1234567}, ScreenCase{720, 1280, 123456},
                                           ScreenCase{720, 1280, 1234567}, ScreenCase{720, 1560, 1234567},
                                           ScreenCase{1080, 2400, 1234567}),
                         [](const auto& test) {
                             // The digit count is needed because 720x1280 is listed twice and test
                             // names must be unique: 1234567 on that screen gives
                             // "720x1280_7digits".
                             return std::to_string(test.param.Width) + "x" +
                                    std::to_string(test.param.Height) + "_" +
                                    std::to_string(std::to_string(test.param.Scores).size()) + "digits";
                         });

TEST_F(HudViewTest, TheBackKeyDuringTheLeaveAfterAPauseDoesNotLoseTheRun) {
    ShowHud(HudViewData());
    engine::Time::SetTimeScale(0.0f); // the pause stops time
    Events::HideView(View::HUD);      // and replaces the HUD, which takes a second to leave
    Keys().Tap(engine::Key::Escape, NextFrame(), 1);
    // Five frames lie well within the leave, so the HUD is still there to receive the key and must
    // ignore it.
    Frames(5);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{});
}

// The game flow's answer to a pause: the HUD leaves and a view covers the screen over it.
struct PauseCover {
    // Must be set before Show runs, which creates the cover in this world.
    engine::World* World = nullptr;
    void Show() {
        Events::HideView(View::HUD);
        engine::GameObject& cover = World->CreateGameObject(
            "Pause",
            engine::UiPointer::Find("Views") ? &engine::UiPointer::Find("Views")->GetTransform() : nullptr);
        // Anchors at opposite corners with no extra size stretch the cover over its whole parent.
        auto& rect = cover.AddComponent<engine::RectTransform>();
        rect.AnchorMin = {0.0f, 0.0f};
        rect.AnchorMax = {1.0f, 1.0f};
        rect.SizeDelta = {0.0f, 0.0f};
        // The image is what makes the cover take a tap meant for the pause button below it.
        cover.AddComponent<engine::UiImage>().Color = {0.0f, 0.0f, 0.0f, 0.5f};
    }
};

// P again during the HUD's leave, soon (the view over the HUD takes the tap) or later (the leave has
// carried the button off the screen): either way the run pauses once.
class HudSecondPauseTest : public HudViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudSecondPauseTest, PPressedAgainDuringTheLeavePausesOnce) {
    ShowHud(HudViewData());
    PauseCover cover{TheWorld.get()};
    // Added after the hub subscribed, so a pause is logged and also makes the HUD leave, as it
    // would in the game.
    Events::OnGamePause += {&cover, &PauseCover::Show};
    Keys().Tap(engine::Key::P, NextFrame(), 1);
    Keys().Tap(engine::Key::P, NextFrame() + GetParam(), 1);
    Frames(20); // well inside the HUD's one-second leave
    // The cover is a local variable and the event outlives it, so it has to be taken off before
    // the test returns.
    Events::OnGamePause -= {&cover, &PauseCover::Show};
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"PlayAudio GenericUiClick", "GamePause"}));
}

INSTANTIATE_TEST_SUITE_P(FramesLater, HudSecondPauseTest, ::testing::Values(1, 10));

// The ring shows the share of the recharge time that has passed: 1 of 2 seconds gives 0.5.
// Completion arrives early, at 1.5 seconds, and must fill the ring at once; the last check comes
// after the original end, when a fill still running would have changed it.
TEST_F(HudViewTest, TheAbilityRingFillsOverTheRechargeAndIsFullWhenReady) {
    ShowHud(HudViewData());
    engine::UiImage& fill = *Refs().AbilityIconFill;
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f) << "ready before any use";
    Events::StartRechargeAbility(AbilityData(Ability::Flip, 2.0f, false));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
    Seconds(1.0);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.05f);
    Seconds(0.5);
    Events::CompleteRechargeAbility(AbilityData(Ability::Flip, 2.0f, false));
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
}

TEST_F(HudViewTest, AHeldSteeringHalfLightsItsHintUntilLetGo) {
    ShowHud(HudViewData());
    engine::UiImage& left = *Refs().LeftHint;
    engine::UiImage& right = *Refs().RightHint;
    // A copy, because left is a reference whose colour changes with the press. The right hint is
    // compared with it too, so both hints are expected to share one idle colour.
    const Color idle = left.Color;
    engine::UiPointer::Press("Views/HUD/LeftButton");
    EXPECT_EQ(left.Color, Refs().HeldHintColor);
    EXPECT_LT(left.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(right.Color, idle) << "only the held half lights";
    engine::UiPointer::Release("Views/HUD/LeftButton");
    EXPECT_EQ(left.Color, idle);
    EXPECT_FLOAT_EQ(left.GetTransform().LocalScale().x, 1.0f);

    Keys().Press(engine::Key::Right, NextFrame());
    // A scripted key takes effect only when its frame is stepped, unlike the pointer press above.
    Frames(1);
    EXPECT_EQ(right.Color, Refs().HeldHintColor) << "a key holds the half as a thumb does";
    Keys().Release(engine::Key::Right, NextFrame());
    Frames(1);
    EXPECT_EQ(right.Color, idle);
}

// A steering half held by a key or a finger when the pause puts the HUD away, let go during the pause or
// after it: the car hears a release for every press, whatever the HUD was doing when the hold ended.
struct PausedHoldCase {
    const char* Name;
    bool Finger;
    // Picks the point at which the one release is delivered: while the HUD is inactive, or after
    // it has fully returned.
    bool LetGoWhilePaused;
    std::vector<std::string> Raised;

    friend void PrintTo(const PausedHoldCase& c, std::ostream* os) { *os << c.Name; }
};

class HudPausedHoldTest : public HudViewTest, public ::testing::WithParamInterface<PausedHoldCase> {
protected:
    // Hiding and showing the HUD raises other calls, such as the camera change, so only the
    // steering ones are kept. The whole log is drained all the same.
    std::vector<std::string> SteeringCalls() {
        std::vector<std::string> steering;
        for (std::string& call : Hub.Take()) {
            if (call.starts_with("Left") || call.starts_with("Right")) {
                steering.push_back(std::move(call));
            }
        }
        return steering;
    }
};

TEST_P(HudPausedHoldTest, EveryPressOfAHalfHeldOverThePauseIsReleased) {
    ShowHud(HudViewData());
    // Taken while the HUD is at rest, since its leave moves the button off the screen. The finger
    // goes down and lifts at this same point.
    const engine::Vector2 at = engine::UiPointer::CenterOf("Views/HUD/LeftButton");
    using engine::InputEvent;
    using engine::InputEventType;
    // The touch uses the same id, 3, for landing and lifting, so both belong to one finger.
    const InputEvent press = GetParam().Finger ? InputEvent::Touch(InputEventType::TouchDown, 3, at)
                                               : InputEvent::KeyPressed(engine::Key::Left);
    const InputEvent release = GetParam().Finger ? InputEvent::Touch(InputEventType::TouchUp, 3, at)
                                                 : InputEvent::KeyReleased(engine::Key::Left);
    Keys().At(NextFrame(), press);
    Frames(2);
    Events::HideView(View::HUD);
    // A little longer than the view animation, so the HUD is inactive before anything is let go.
    // The same margin after the show lets it come fully back.
    Seconds(ViewAnimation::kSeconds + 0.1);
    ASSERT_FALSE(Refs().GetGameObject().ActiveSelf());
    if (GetParam().LetGoWhilePaused) {
        Keys().At(NextFrame(), release);
        Frames(2);
    }
    Events::ShowView(View::HUD);
    Seconds(ViewAnimation::kSeconds + 0.1);
    if (!GetParam().LetGoWhilePaused) {
        Keys().At(NextFrame(), release);
        Frames(2);
    }
    EXPECT_EQ(SteeringCalls(), GetParam().Raised);
    EXPECT_EQ(Refs().LeftHint->GetTransform().LocalScale().x, 1.0f) << "the hint no longer shows a hold";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, HudPausedHoldTest,
    ::testing::Values(PausedHoldCase{"KeyLetGoWhilePaused", false, true, {"Left down", "Left up"}},
                      // A key still down when the HUD is back holds the half again.
                      PausedHoldCase{"KeyHeldThroughThePause",
                                     false,
                                     false,
                                     {"Left down", "Left up", "Left down", "Left up"}},
                      PausedHoldCase{"FingerLiftedWhilePaused", true, true, {"Left down", "Left up"}},
                      // A finger has to land again to steer; lifting the old one raises nothing more.
                      PausedHoldCase{"FingerHeldThroughThePause", true, false, {"Left down", "Left up"}}),
    [](const auto& test) { return std::string(test.param.Name); });

// A half stays down while anything holds it. The key's press raises no second "Left down" and its
// release no "Left up", because the finger is still there; only the last holder's release is
// heard.
TEST_F(HudViewTest, AHalfHeldByAFingerAndAKeyIsLetGoWhenBothAre) {
    ShowHud(HudViewData());
    engine::UiPointer::Press("Views/HUD/LeftButton");
    Keys().Press(engine::Key::A, NextFrame());
    Keys().Release(engine::Key::A, NextFrame() + 2);
    Frames(4);
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{"Left down"}) << "the finger still holds it";
    engine::UiPointer::Release("Views/HUD/LeftButton");
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{"Left up"});
}

// A game controller steers and pauses through the same HUD controls.
struct PadCase {
    const char* Name;
    engine::InputEvent Press;
    engine::InputEvent Release;
    std::vector<std::string> Raised;

    friend void PrintTo(const PadCase& c, std::ostream* os) { *os << c.Name; }
};

class HudPadTest : public HudViewTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(HudPadTest, TheControllerDrivesTheHudsControls) {
    ShowHud(HudViewData());
    // The controller is connected a frame before its first input. The release comes four frames
    // after the press, and ten frames cover them all.
    Keys().At(NextFrame(), engine::InputEvent::Controller(true));
    Keys().At(NextFrame() + 1, GetParam().Press);
    Keys().At(NextFrame() + 5, GetParam().Release);
    Frames(10);
    EXPECT_EQ(Hub.Take(), GetParam().Raised);
}

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::InputEvent;

// The stick cases fence in how far it must lean: 0.8 and 0.9 steer, 0.3 does not, and coming back
// to 0.1 counts as let go without reaching the centre. In the last case no button release is sent,
// so the disconnection itself has to let go of the half.
INSTANTIATE_TEST_SUITE_P(Pad, HudPadTest,
                         ::testing::Values(PadCase{"LeftShoulder",
                                                   InputEvent::PadPressed(ControllerButton::LeftShoulder),
                                                   InputEvent::PadReleased(ControllerButton::LeftShoulder),
                                                   {"Left down", "Left up"}},
                                           PadCase{"RightShoulder",
                                                   InputEvent::PadPressed(ControllerButton::RightShoulder),
                                                   InputEvent::PadReleased(ControllerButton::RightShoulder),
                                                   {"Right down", "Right up"}},
                                           PadCase{"StickLeft",
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, -0.8f),
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.0f),
                                                   {"Left down", "Left up"}},
                                           PadCase{"StickRight",
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.9f),
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.1f),
                                                   {"Right down", "Right up"}},
                                           PadCase{"StickBarelyLeaning",
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, -0.3f),
                                                   InputEvent::PadAxisMoved(ControllerAxis::LeftX, 0.0f),
                                                   {}},
                                           PadCase{"Start",
                                                   InputEvent::PadPressed(ControllerButton::Start),
                                                   InputEvent::PadReleased(ControllerButton::Start),
                                                   {"PlayAudio GenericUiClick", "GamePause"}},
                                           PadCase{"PulledOutWhileSteering",
                                                   InputEvent::PadPressed(ControllerButton::LeftShoulder),
                                                   InputEvent::Controller(false),
                                                   {"Left down", "Left up"}}),
                         [](const auto& test) { return std::string(test.param.Name); });

} // namespace

namespace {

// Stands in for the goal tracker: answers where the run stands.
class GoalAnswer {
public:
    // Must exist before the HUD is shown, since the goal line asks for the progress then.
    explicit GoalAnswer(GoalProgress progress) : Progress(progress) {
        Events::OnGetGoalProgress.Subscribe({this, &GoalAnswer::Get});
    }
    ~GoalAnswer() { Events::OnGetGoalProgress.Unsubscribe({this, &GoalAnswer::Get}); }
    // The subscription holds this object's address, so a copy would not be subscribed and yet
    // would try to unsubscribe itself when destroyed.
    GoalAnswer(const GoalAnswer&) = delete;
    GoalAnswer& operator=(const GoalAnswer&) = delete;

    // Carries a pointer to the level's goal, so the goal must outlive this object; the tests
    // declare it first.
    GoalProgress Progress;

private:
    GoalProgress Get() { return Progress; }
};

} // namespace

TEST_F(HudViewTest, TheGoalLineShowsTheRunsProgressAndFollowsIt) {
    const LevelGoal goal{GoalKind::DestroyPursuers, 20};
    GoalAnswer tracker({&goal, 7, false});
    ShowHud();
    GoalProgressLine* line = GoalLine();
    ASSERT_NE(line, nullptr) << "the HUD template has no goal line";
    EXPECT_TRUE(line->m_panel->ActiveSelf());
    EXPECT_EQ(line->m_text->Content, "Goal: destroy 20 pursuers  7/20");

    // The tracker still answers 7, so the 8 shown can only come from the event's own progress.
    Events::GoalProgressChanged({&goal, 8, false});
    EXPECT_EQ(line->m_text->Content, "Goal: destroy 20 pursuers  8/20");
    // With the last value true the line switches to the met text instead of showing 20/20.
    Events::GoalProgressChanged({&goal, 20, true});
    EXPECT_EQ(line->m_text->Content, GoalProgressLine::kMetText);
}

// Two ways of having no goal: nobody answers the question, or the answer is an empty progress.
// Both must hide the panel, and a later event that carries a goal must bring it back.
TEST_F(HudViewTest, ARunWithoutAGoalHidesTheGoalLine) {
    const LevelGoal goal{GoalKind::SurviveSeconds, 120};
    for (bool tracked : {false, true}) {
        // Declared inside the loop, so a tracker is unsubscribed at the end of its round, after
        // the HUD has been put away.
        std::unique_ptr<GoalAnswer> tracker;
        if (tracked) {
            tracker = std::make_unique<GoalAnswer>(GoalProgress{});
        }
        ShowHud();
        GoalProgressLine* line = GoalLine();
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->m_panel->ActiveSelf()) << (tracked ? "a level without a goal" : "no tracker");
        Events::GoalProgressChanged({&goal, 75, false});
        EXPECT_TRUE(line->m_panel->ActiveSelf());
        // Both times are written as minutes and seconds: 120 becomes 2:00 and 75 becomes 1:15.
        EXPECT_EQ(line->m_text->Content, "Goal: survive 2:00  1:15");
        Events::HideView(View::HUD);
        // Gives the HUD its second to leave, so the next round shows it anew.
        Seconds(1.0);
    }
}
