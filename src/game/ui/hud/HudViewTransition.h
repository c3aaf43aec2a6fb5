#pragma once

#include "game/ui/RefsViewTransition.h"
#include "game/ui/hud/HudViewRefs.h"

namespace game {

// The HUD's animation on game time, fading HudViewRefs.CanvasGroup; for templates to bind.
class HudViewTransition : public RefsViewTransition<HudViewRefs> {
    ENGINE_COMPONENT(HudViewTransition)
};

} // namespace game
