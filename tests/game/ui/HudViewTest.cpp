#include "game/ui/UiTestWorld.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/ui/UiController.h"
#include "game/ui/hud/HudDesktopControls.h"
#include "game/ui/hud/HudViewController.h"
#include "game/ui/hud/HudViewData.h"
#include "game/ui/hud/HudViewRefs.h"

#include "engine/assets/AssetRoot.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPointer.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

using engine::Color;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Plays the parts the HUD talks to: answers its questions and writes down what it raises.
class HudHub {
public:
    int Scores = 70;
    float Health = 100.0f;
    float Armour = 50.0f;
    int HeatLevel = -1; // 0-based; -1 for none
    std::vector<std::string> Calls;

    HudHub() { Listen(true); }
    ~HudHub() { Listen(false); }

    std::vector<std::string> Take() { return std::exchange(Calls, {}); }

private:
    int GetScores() { return Scores; }
    float GetHealth() { return Health; }
    float GetArmour() { return Armour; }
    int GetHeatLevel() { return HeatLevel; }
    void Left(bool down) { Calls.push_back(std::string("Left ") + (down ? "down" : "up")); }
    void Right(bool down) { Calls.push_back(std::string("Right ") + (down ? "down" : "up")); }
    void Audio(AudioType audio) { Calls.push_back("PlayAudio " + engine::EnumName(audio)); }
    void Camera(CameraState state, bool instant) {
        Calls.push_back("Camera " + engine::EnumName(state) + (instant ? " instant" : ""));
    }
    void Pause() { Calls.push_back("GamePause"); }
    void Lose() { Calls.push_back("GameLose"); }

    void Listen(bool add) {
        Events::OnGetScores.SetSubscribed({this, &HudHub::GetScores}, add);
        Events::OnGetPlayerHealth.SetSubscribed({this, &HudHub::GetHealth}, add);
        Events::OnGetPlayerArmour.SetSubscribed({this, &HudHub::GetArmour}, add);
        Events::OnGetHeatLevel.SetSubscribed({this, &HudHub::GetHeatLevel}, add);
        Events::OnLeftButtonDown.SetSubscribed({this, &HudHub::Left}, add);
        Events::OnRightButtonDown.SetSubscribed({this, &HudHub::Right}, add);
        Events::OnPlayAudio.SetSubscribed({this, &HudHub::Audio}, add);
        Events::OnChangeCameraState.SetSubscribed({this, &HudHub::Camera}, add);
        const Delegate<void()> pause(this, &HudHub::Pause);
        const Delegate<void()> lose(this, &HudHub::Lose);
        Events::OnGamePause = add ? Events::OnGamePause + pause : Events::OnGamePause - pause;
        Events::OnGameLose = add ? Events::OnGameLose + lose : Events::OnGameLose - lose;
    }
};

// The game's own HUD template, shown by the view manager.
class HudViewTest : public UiTestWorld {
protected:
    HudViewTest() { engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets"); }
    ~HudViewTest() override { HudDesktopControls::SetPauseOnFocusLoss(true); }

    HudViewController& ShowHud(const std::any& data = {}) {
        Events::ShowView(View::HUD, false, data);
        Frames(2);
        auto* hud = dynamic_cast<HudViewController*>(Views().GetViewController(View::HUD));
        EXPECT_NE(hud, nullptr) << "the HUD template did not load";
        Seconds(1.0); // fully in
        Hub.Take();
        return *hud;
    }
    HudViewRefs& Refs() { return *Views().GetCachedViewController(View::HUD)->GetComponent<HudViewRefs>(); }
    // The alpha of each heat star, in order.
    std::vector<float> Stars() {
        std::vector<float> alphas;
        for (const auto& star : Refs().HeatStars) {
            alphas.push_back(star->Color.a);
        }
        return alphas;
    }
    float BarScale(const engine::Ref<engine::UiImage>& bar) { return bar->GetTransform().LocalScale().x; }
    engine::ScriptedInput& Keys() {
        if (!m_keys) {
            m_keys = std::make_unique<engine::ScriptedInput>(TheWorld->Service<engine::InputSystem>());
        }
        return *m_keys;
    }
    std::int64_t NextFrame() const { return TheWorld->GetClock().FrameCount + 1; }

    HudHub Hub;

private:
    std::unique_ptr<engine::ScriptedInput> m_keys;
};

// The two ways a HUD gets its values: handed a record, or reading the hub.
struct RefreshCase {
    const char* Name;
    bool GivenData;
    std::string Money;
    std::string Health;
    std::string Armour;
    float HealthBar;
    float ArmourBar;
    std::vector<float> Stars;

    friend void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.Name; }
};

class HudRefreshTest : public HudViewTest, public ::testing::WithParamInterface<RefreshCase> {};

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
    Seconds(0.3);
    EXPECT_EQ(Stars(), c.Stars) << "a shown HUD does not blink its stars";
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{"Camera HUD"});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HudRefreshTest,
    ::testing::Values(
        // Halves round away from zero; the bar scale is the value over 100.
        RefreshCase{"GivenRecord", true, "$1250", "43", "100", 0.425f, 1.0f, {1, 1, 1, 0, 0}},
        // No record: the hub's 0-based heat level lights one star more than its number.
        RefreshCase{"FromTheHub", false, "$70", "0", "150", 0.0f, 1.5f, {1, 1, 0, 0, 0}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(HudViewTest, HealthAndArmourFollowTheirEventsWhileShown) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 0));
    Events::UpdateHealth(42.5f);
    Events::UpdateArmour(0.0f);
    EXPECT_EQ(Refs().HealthText->Content, "43");
    EXPECT_FLOAT_EQ(BarScale(Refs().HealthBar), 0.425f);
    EXPECT_EQ(Refs().ArmourText->Content, "0");
    EXPECT_FLOAT_EQ(BarScale(Refs().ArmourBar), 0.0f);
}

TEST_F(HudViewTest, ANewHeatLevelBlinksTheNewStarForThreeSecondsThenKeepsItLit) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 2));
    Events::ChangeHeatLevel(3);
    // (seconds after the change, alpha of star 2), sampled along the blink.
    const std::vector<std::pair<double, float>> timeline = {
        {0.5, 1.0f}, {1.0, 0.0f}, {1.5, 1.0f}, {2.0, 0.0f}, {3.05, 1.0f}, {4.0, 1.0f}, {5.0, 1.0f}};
    double elapsed = 0.0;
    for (const auto& [at, alpha] : timeline) {
        Seconds(at - elapsed);
        elapsed = at;
        const std::vector<float> stars = Stars();
        EXPECT_NEAR(stars[2], alpha, 0.05f) << "star 2 at " << at << " s";
        EXPECT_EQ(stars[0], 1.0f) << at << " s";
        EXPECT_EQ(stars[1], 1.0f) << at << " s";
        EXPECT_EQ(stars[3], 0.0f) << at << " s";
        EXPECT_EQ(stars[4], 0.0f) << at << " s";
    }
    EXPECT_EQ(Refs().HeatStars[2]->Color, kWhite);
}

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

TEST_F(HudViewTest, AKillPopsTheMoneyAndShowsTheNewScore) {
    ShowHud(HudViewData(10, 100.0f, 100.0f, 0));
    engine::Transform& money = Refs().MoneyText->GetTransform();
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

TEST_F(HudViewTest, TheAbilityIconPulsesWhileRechargingAndSettlesWhite) {
    ShowHud(HudViewData(0, 100.0f, 100.0f, 0));
    engine::UiImage& icon = *Refs().AbilityIcon;
    Events::StartRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    Seconds(1.0);
    EXPECT_NEAR(icon.Color.a, 0.0f, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(icon.Color.a, 1.0f, 0.05f);
    Seconds(0.5);
    Events::CompleteRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    EXPECT_EQ(icon.Color, kWhite);
    Seconds(0.5);
    EXPECT_EQ(icon.Color, kWhite);

    // Completing with no pulse running only makes sure the icon is white.
    icon.Color = kClear;
    Events::CompleteRechargeAbility(AbilityData(Ability::Flip, 1.0f, false));
    EXPECT_EQ(icon.Color, kWhite);
}

TEST_F(HudViewTest, TheSteeringHalvesRaiseDownAndUpAndTheTwoCanBeHeldTogether) {
    ShowHud(HudViewData());
    engine::UiPointer::Press("Views/HUD/LeftButton");
    engine::UiPointer::Press("Views/HUD/RightButton");
    engine::UiPointer::Release("Views/HUD/LeftButton");
    engine::UiPointer::Release("Views/HUD/RightButton");
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"Left down", "Right down", "Left up", "Right up"}));
}

TEST_F(HudViewTest, ThePauseButtonClicksThenPauses) {
    ShowHud(HudViewData());
    EXPECT_TRUE(engine::UiPointer::Click("Views/HUD/PauseButton"));
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"PlayAudio GenericUiClick", "GamePause"}));
}

TEST_F(HudViewTest, TheBackKeyLosesTheRunOncePerPress) {
    ShowHud(HudViewData());
    Keys().Tap(engine::Key::Escape, NextFrame(), 10);
    Keys().Tap(engine::Key::Escape, NextFrame() + 20, 1);
    Frames(30);
    EXPECT_EQ(Hub.Take(), (std::vector<std::string>{"GameLose", "GameLose"}));
}

// Desktop keys: each drives one of the HUD's controls, raising what a touch on it raises.
struct KeyCase {
    const char* Name;
    engine::Key Key;
    std::vector<std::string> Raised;

    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.Name; }
};

class HudKeyTest : public HudViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HudKeyTest, AKeyDrivesItsControl) {
    ShowHud(HudViewData());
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
    [](const auto& test) { return std::string(test.param.Name); });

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
    Keys().At(NextFrame() + 3, engine::InputEvent::Focus(false));
    Frames(5);
    // Keys held when the focus went are let go.
    EXPECT_EQ(Hub.Take(),
              (std::vector<std::string>{"Left down", "Left up", "PlayAudio GenericUiClick", "GamePause"}));

    HudDesktopControls::SetPauseOnFocusLoss(false);
    Keys().At(NextFrame(), engine::InputEvent::Focus(true));
    Keys().At(NextFrame() + 1, engine::InputEvent::Focus(false));
    Frames(5);
    EXPECT_EQ(Hub.Take(), std::vector<std::string>{});
}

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
    Seconds(1.1);
    ASSERT_FALSE(Refs().GetGameObject().ActiveSelf());
    EXPECT_EQ(Refs().LeftButton->PointerDown.Count() + Refs().LeftButton->PointerUp.Count() +
                  Refs().RightButton->PointerDown.Count() + Refs().RightButton->PointerUp.Count(),
              0u);
    EXPECT_EQ(Refs().PauseButton->OnClick.Count(), 0u);
    Events::UpdateHealth(10.0f);
    Events::ChangeHeatLevel(2);
    EXPECT_EQ(Refs().HealthText->Content, "100");
    EXPECT_EQ(Stars(), (std::vector<float>{0, 0, 0, 0, 0}));

    // Shown again, it rebuilds everything from the hub and listens again.
    Hub.Health = 64.0f;
    Hub.HeatLevel = 0;
    Events::ShowView(View::HUD);
    EXPECT_EQ(Refs().HealthText->Content, "64");
    EXPECT_EQ(Stars(), (std::vector<float>{1, 0, 0, 0, 0}));
    Events::UpdateHealth(12.0f);
    EXPECT_EQ(Refs().HealthText->Content, "12");
}

TEST_F(HudViewTest, AShowWhilePausedStillAnimatesIn) {
    engine::Time::SetTimeScale(0.0f);
    HudViewController& hud = ShowHud(HudViewData());
    EXPECT_FLOAT_EQ(hud.GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(engine::UiPointer::Click("Views/HUD/PauseButton"));
    engine::Time::SetTimeScale(1.0f);
}

} // namespace
