#pragma once

#include "game/ui/BaseUiViewRefs.h"
#include "game/ui/hud/HudViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {
class PointerEvents;
}

namespace game {

// The keyboard's way into the HUD's own controls, so a key raises exactly what a touch would: Left
// or A holds the left steering half, Right or D the right one, P presses the pause button. Losing
// the window's focus while the HUD is the view in play presses the pause button too.
class HudDesktopControls : public BaseUiViewRefs<HudViewRefs> {
    ENGINE_COMPONENT(HudDesktopControls)

public:
    // On unless the player asked the game to keep running in the background.
    static void SetPauseOnFocusLoss(bool enabled);
    static bool PauseOnFocusLoss();

    void Update() override;
    void OnDisable() override;

private:
    void Steer(engine::PointerEvents& control, bool& held, bool keyHeld);
    bool FocusLostThisFrame() const;

    bool m_leftHeld = false; // a key holds the control down
    bool m_rightHeld = false;
};

} // namespace game
