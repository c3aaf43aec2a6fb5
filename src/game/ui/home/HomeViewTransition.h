#pragma once

#include "game/ui/RefsViewTransition.h"
#include "game/ui/home/HomeViewRefs.h"

namespace game {

// The home view's animation on game time, fading HomeViewRefs.CanvasGroup; for templates to bind.
class HomeViewTransition : public RefsViewTransition<HomeViewRefs> {
    ENGINE_COMPONENT(HomeViewTransition)
};

} // namespace game
