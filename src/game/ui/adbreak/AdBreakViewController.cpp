/*
 * Starts the delayed action and the transition together on show; hide only plays the transition
 * back.
 */
#include "game/ui/adbreak/AdBreakViewController.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace game {

void AdBreakViewController::Show(const std::any& data) {
    // The pointer form yields null for empty or foreign data, where the reference form would throw
    // bad_any_cast.
    const auto* adBreak = std::any_cast<AdBreakViewData>(&data);
    if (!adBreak) {
        throw std::invalid_argument(DebugName() +
                                    ": Show needs an AdBreakViewData with the delay and the action");
    }
    showData = *adBreak;
    // The action is copied, so a later show that replaces showData leaves this call unchanged.
    engine::Tweens::DelayedCall(
        showData->Delay,
        [callback = showData->Callback] {
            if (callback) {
                callback();
            }
        },
        engine::UpdateClock::Real);
    Refs().Require(Refs().Transition, "Transition").Show(true);
}

void AdBreakViewController::Hide(const std::any&) {
    Refs().Require(Refs().Transition, "Transition").Hide(true);
}

} // namespace game
