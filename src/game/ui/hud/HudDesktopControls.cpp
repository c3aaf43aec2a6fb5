#include "game/ui/hud/HudDesktopControls.h"

#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {
namespace {

using engine::Key;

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
    Steer(refs->Require(refs->LeftButton, "LeftButton"), m_leftHeld,
          engine::Input::GetKey(Key::Left) || engine::Input::GetKey(Key::A));
    Steer(refs->Require(refs->RightButton, "RightButton"), m_rightHeld,
          engine::Input::GetKey(Key::Right) || engine::Input::GetKey(Key::D));
    engine::Button& pause = refs->Require(refs->PauseButton, "PauseButton");
    if (engine::Input::GetKeyDown(Key::P)) {
        pause.OnPointerClick(PressOn(pause));
    } else if (FocusPause() && FocusLostThisFrame() && Events::GetIsViewActive(View::HUD)) {
        // The player is away, whether or not the HUD has finished coming in.
        pause.OnClick.Invoke();
    }
}

// Keys still held when the HUD comes back press its controls again.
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

bool HudDesktopControls::FocusLostThisFrame() const {
    const auto& events = engine::Input::System().FrameEvents();
    return std::any_of(events.begin(), events.end(), [](const engine::InputEvent& event) {
        return event.Type == engine::InputEventType::FocusLost;
    });
}

} // namespace game
