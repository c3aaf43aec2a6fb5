#include "game/ui/hud/HudViewController.h"

#include "game/core/AbilityData.h"
#include "game/core/Events.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace game {
namespace {

constexpr engine::Color kLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDark{0.0f, 0.0f, 0.0f, 0.0f};

// A whole number for health and armour; halves go away from zero.
void ShowGauge(engine::Text& text, engine::UiImage& bar, float value) {
    text.Content = engine::FormatNumber(value, "0");
    bar.GetTransform().SetLocalScale({value / 100.0f, 1.0f, 1.0f});
}

// A star going white from where it is; however the blink ends, the star is left white.
engine::Tween FadeIn(engine::UiImage& star) {
    engine::Ref<engine::UiImage> lit(&star);
    return engine::UiTweens::ColorTo(star, kLit, HudViewController::kStarFadeSeconds).OnKill([lit] {
        if (lit) {
            lit->Color = kLit;
        }
    });
}

} // namespace

HudViewController::HudViewController()
    : m_left{&HudViewRefs::LeftHint, &Events::LeftButtonDown, {}, {}}, m_right{&HudViewRefs::RightHint,
                                                                               &Events::RightButtonDown,
                                                                               {},
                                                                               {}} {}

void HudViewController::Show(const std::any& data) {
    UpdateUI(data);
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    Events::ChangeCameraState(CameraState::HUD, false);
}

void HudViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void HudViewController::RegisterEvents() {
    Subscribe(true);
    ListenToControls();
}

// Removes everything any code added to the controls, and their lists with it.
void HudViewController::UnregisterEvents() {
    Subscribe(false);
    for (const auto* control : {&Refs().LeftButton, &Refs().RightButton}) {
        if (*control) {
            (*control)->ClearAll();
        }
    }
    if (Refs().PauseButton) {
        Refs().PauseButton->OnClick -= {this, &HudViewController::OnPauseClicked};
    }
    LetGo(m_left);
    LetGo(m_right);
}

void HudViewController::Subscribe(bool add) {
    Events::OnUpdateHealth.SetSubscribed({this, &HudViewController::OnUpdateHealth}, add);
    Events::OnUpdateArmour.SetSubscribed({this, &HudViewController::OnUpdateArmour}, add);
    Events::OnUpdateKillCount.SetSubscribed({this, &HudViewController::OnUpdateKillCount}, add);
    Events::OnChangeHeatLevel.SetSubscribed({this, &HudViewController::OnChangeHeatLevel}, add);
    Events::OnRemoveHeat.SetSubscribed({this, &HudViewController::OnRemoveHeat}, add);
    Events::OnStartRechargeAbility.SetSubscribed({this, &HudViewController::OnStartRechargeAbility}, add);
    Events::OnCompleteRechargeAbility.SetSubscribed({this, &HudViewController::OnCompleteRechargeAbility},
                                                    add);
}

void HudViewController::ListenToControls() {
    engine::PointerEvents& left = Refs().Require(Refs().LeftButton, "LeftButton");
    engine::PointerEvents& right = Refs().Require(Refs().RightButton, "RightButton");
    left.PointerDown += {this, &HudViewController::OnLeftDown};
    left.PointerUp += {this, &HudViewController::OnLeftUp};
    right.PointerDown += {this, &HudViewController::OnRightDown};
    right.PointerUp += {this, &HudViewController::OnRightUp};
    Refs().Require(Refs().PauseButton, "PauseButton").OnClick += {this, &HudViewController::OnPauseClicked};
}

void HudViewController::OnLeftDown(const engine::PointerEventData& data) {
    Steer(m_left, data.PointerId, true);
}

void HudViewController::OnLeftUp(const engine::PointerEventData& data) {
    Steer(m_left, data.PointerId, false);
}

void HudViewController::OnRightDown(const engine::PointerEventData& data) {
    Steer(m_right, data.PointerId, true);
}

void HudViewController::OnRightUp(const engine::PointerEventData& data) {
    Steer(m_right, data.PointerId, false);
}

// The car hears a half's first press and its last release only, so a finger and a key on the same half
// do not let go of each other's hold.
void HudViewController::Steer(SteeringHalf& half, int pointerId, bool down) {
    if (down ? half.Hold.Press(pointerId) : half.Hold.Release(pointerId)) {
        SetHeld(half, down);
    }
}

// A half still held as the HUD goes lets go now: its listeners go with the HUD and a hidden half hears
// no release, so a thumb or a key let go during the pause would leave the car steering on resume.
void HudViewController::LetGo(SteeringHalf& half) {
    if (half.Hold.ReleaseAll()) {
        SetHeld(half, false);
    }
}

// The one place a half's hold reaches the car. A held half lights its hint and presses it in a little,
// so a thumb feels it took.
void HudViewController::SetHeld(SteeringHalf& half, bool held) {
    if (engine::UiImage* hint = (Refs().*half.Hint).Get()) {
        if (held) {
            half.IdleColor = hint->Color;
        }
        hint->Color = held ? Refs().HeldHintColor : half.IdleColor;
        const float scale = held ? kHeldHintScale : 1.0f;
        hint->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    half.Raise(held);
}

// The back key ends the run as if the car had been destroyed, but only while the HUD is the view in
// play: during its leave animation another view already has the player.
void HudViewController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape) && Events::GetIsViewActive(View::HUD)) {
        Events::DoFireGameLose();
    }
}

void HudViewController::UpdateUI(const std::any& data) {
    if (const auto* given = std::any_cast<HudViewData>(&data)) {
        ViewData = *given;
    } else {
        // The heat query answers the 0-based level (-1 for none); the stars count from 1.
        ViewData = HudViewData(Events::GetScores(), Events::GetPlayerHealth(), Events::GetPlayerArmour(),
                               Events::GetHeatLevel() + 1);
    }
    ShowMoney(ViewData.Scores);
    OnUpdateHealth(ViewData.Health);
    OnUpdateArmour(ViewData.Armour);
    ShowLitStars(ViewData.Heat);
}

void HudViewController::ShowMoney(int scores) {
    Refs().Require(Refs().MoneyText, "MoneyText").Content = "$" + std::to_string(scores);
}

void HudViewController::ShowLitStars(int heat) {
    const auto& stars = Refs().HeatStars;
    for (size_t i = 0; i < stars.size(); ++i) {
        Refs().Require(stars[i], "HeatStars").Color = static_cast<int>(i) < heat ? kLit : kDark;
    }
}

void HudViewController::OnUpdateHealth(float health) {
    ShowGauge(Refs().Require(Refs().HealthText, "HealthText"), Refs().Require(Refs().HealthBar, "HealthBar"),
              health);
}

void HudViewController::OnUpdateArmour(float armour) {
    ShowGauge(Refs().Require(Refs().ArmourText, "ArmourText"), Refs().Require(Refs().ArmourBar, "ArmourBar"),
              armour);
}

// The money grows, then shrinks back showing the new score.
void HudViewController::OnUpdateKillCount(int) {
    engine::Text& money = Refs().Require(Refs().MoneyText, "MoneyText");
    engine::Ref<engine::Text> text(&money);
    engine::Tweens::Scale(money.GetTransform(), engine::Vector3(kMoneyPopScale), kMoneyPopSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([text] {
            if (text) {
                engine::Tweens::Scale(text->GetTransform(), engine::Vector3(1.0f), kMoneyPopSeconds)
                    .SetEase(engine::Ease::InQuad);
                text->Content = "$" + std::to_string(Events::GetScores());
            }
        });
}

void HudViewController::OnChangeHeatLevel(int heatLevel) {
    UpdateStars(heatLevel);
}

void HudViewController::OnRemoveHeat() {
    UpdateStars(-1);
}

// A blink still running settles first, so it cannot light stars this change darkens.
void HudViewController::UpdateStars(int heat) {
    m_starBlink.Kill(true);
    const auto& stars = Refs().HeatStars;
    engine::Sequence blink = engine::Tweens::NewSequence();
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::UiImage& star = Refs().Require(stars[i], "HeatStars");
        if (static_cast<int>(i) < heat) {
            blink.Join(FadeIn(star));
        } else {
            star.Color = kDark;
        }
    }
    if (heat <= 0 || stars.empty()) {
        blink.Kill();
        return;
    }
    blink.SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    m_starBlink = blink;
    engine::Tweens::DelayedCall(
        kStarBlinkSeconds, [blink]() mutable { blink.Kill(true); }, engine::UpdateClock::Real);
}

// The icon pulses and the ring around it fills over the recharge, so the wait reads at a glance.
void HudViewController::OnStartRechargeAbility(const AbilityData& data) {
    m_rechargeAbilityTween.Kill(true);
    m_rechargeFill.Kill();
    m_rechargeAbilityTween =
        engine::UiTweens::Fade(Refs().Require(Refs().AbilityIcon, "AbilityIcon"), 0.0f, data.RechargeDuration)
            .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo);
    if (engine::UiImage* fill = Refs().AbilityIconFill.Get()) {
        fill->SetFillAmount(0.0f);
        m_rechargeFill =
            engine::UiTweens::FillAmount(*fill, 1.0f, data.RechargeDuration).SetEase(engine::Ease::Linear);
    }
}

void HudViewController::OnCompleteRechargeAbility(const AbilityData&) {
    m_rechargeAbilityTween.Kill(true);
    m_rechargeFill.Kill();
    Refs().Require(Refs().AbilityIcon, "AbilityIcon").Color = kLit;
    if (engine::UiImage* fill = Refs().AbilityIconFill.Get()) {
        fill->SetFillAmount(1.0f);
    }
}

void HudViewController::OnPauseClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::DoFireGamePause();
}

} // namespace game
