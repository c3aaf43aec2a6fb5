#pragma once

#include "game/ui/BaseUiViewRefs.h"
#include "game/ui/hud/HudViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {
class Button;
class PointerEvents;
} // namespace engine

namespace game {

// The keyboard's and the game controller's way into the HUD's own controls, so a key or a stick
// raises exactly what a touch would. Left, A, the left shoulder or the stick pushed left hold the left
// steering half; Right, D, the right shoulder or the stick pushed right the right one. P or the
// controller's Start taps the pause button where a finger would, through the same hit test, so a
// covered button is not pressed. Losing the window's focus while the HUD is the view in play presses
// the pause button too.
class HudDesktopControls : public BaseUiViewRefs<HudViewRefs> {
    ENGINE_COMPONENT(HudDesktopControls)

public:
    // How far the stick leans before it holds a half.
    static constexpr float kStickSteer = 0.5f;

    // On unless the player asked the game to keep running in the background.
    static void SetPauseOnFocusLoss(bool enabled);
    static bool PauseOnFocusLoss();

    void Update() override;
    void OnDisable() override;

private:
    void Steer(engine::PointerEvents& control, bool& held, bool keyHeld);
    static void TapThroughHitTest(const engine::Button& button);
    bool FocusLostThisFrame() const;

    bool m_leftHeld = false; // a key holds the control down
    bool m_rightHeld = false;
};

} // namespace game
