#include "game/ui/hud/HudDesktopControls.h"

#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace game {
namespace {

using engine::Key;
using Pad = engine::ControllerButton;

constexpr int kKeyboardPointer = -100; // apart from the mouse, fingers and scripted presses

bool& FocusPause() {
    static bool enabled = true;
    return enabled;
}

// A press at the control's centre, as a finger there would make it.
engine::PointerEventData PressOn(const engine::Component& control) {
    engine::PointerEventData data;
    data.PointerId = kKeyboardPointer;
    if (const auto* rect = control.GetComponent<engine::RectTransform>()) {
        data.Position = data.PressPosition = rect->ScreenCenter();
    }
    data.Hit = &control.GetGameObject();
    return data;
}

} // namespace

void HudDesktopControls::SetPauseOnFocusLoss(bool enabled) {
    FocusPause() = enabled;
}

bool HudDesktopControls::PauseOnFocusLoss() {
    return FocusPause();
}

void HudDesktopControls::Update() {
    HudViewRefs* refs = Refs();
    if (!refs) {
        return;
    }
    const engine::InputSystem& input = engine::Input::System();
    const float stick = input.GetControllerAxis(engine::ControllerAxis::LeftX);
    Steer(refs->Require(refs->LeftButton, "LeftButton"), m_leftHeld,
          input.GetKey(Key::Left) || input.GetKey(Key::A) || input.GetControllerButton(Pad::LeftShoulder) ||
              stick <= -kStickSteer);
    Steer(refs->Require(refs->RightButton, "RightButton"), m_rightHeld,
          input.GetKey(Key::Right) || input.GetKey(Key::D) || input.GetControllerButton(Pad::RightShoulder) ||
              stick >= kStickSteer);
    engine::Button& pause = refs->Require(refs->PauseButton, "PauseButton");
    if (input.GetKeyDown(Key::P) || input.GetControllerButtonDown(Pad::Start)) {
        TapThroughHitTest(pause);
    } else if (FocusPause() && FocusLostThisFrame() && Events::GetIsViewActive(View::HUD)) {
        // The player is away, whether or not the HUD has finished coming in.
        pause.OnClick.NotifyListed();
    }
}

// The HUD lets go of its halves as it goes; keys still held when it comes back press them again.
void HudDesktopControls::OnDisable() {
    m_leftHeld = false;
    m_rightHeld = false;
}

// Down only where a touch could land (the HUD takes touches); up always follows a down it gave.
void HudDesktopControls::Steer(engine::PointerEvents& control, bool& held, bool keyHeld) {
    if (keyHeld && !held && engine::CanvasGroup::BlocksRaycastsAt(control.GetGameObject())) {
        held = true;
        control.OnPointerDown(PressOn(control));
    } else if (!keyHeld && held) {
        held = false;
        control.OnPointerUp(PressOn(control));
    }
}

// A finger's tap at the button's centre: down and up through the pointer path, so whatever covers the
// button there (another view) takes it instead. A centre the leave has carried off the screen is
// out of a finger's reach.
void HudDesktopControls::TapThroughHitTest(const engine::Button& button) {
    const auto* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    engine::UiSystem& ui = button.GetWorld().Service<engine::UiSystem>();
    ui.UpdateLayout();
    const engine::Vector2 at = rect->ScreenCenter();
    const engine::Vector2 screen = ui.ScreenSize();
    if (at.x < 0.0f || at.y < 0.0f || at.x >= screen.x || at.y >= screen.y) {
        return;
    }
    ui.Pointer().Handle({kKeyboardPointer, at, engine::PointerPhase::Began});
    ui.Pointer().Handle({kKeyboardPointer, at, engine::PointerPhase::Ended});
}

bool HudDesktopControls::FocusLostThisFrame() const {
    const auto& events = engine::Input::System().FrameEvents();
    return std::any_of(events.begin(), events.end(), [](const engine::InputEvent& event) {
        return event.Type == engine::InputEventType::FocusLost;
    });
}

} // namespace game
