/*
 * Small helpers that connect views to clicks and to the cancel key; listeners must be removed with
 * the same handler they were added with.
 */
#include "game/ui/ViewInput.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace game {

void ListenToClick(engine::Button* button, const engine::Delegate<void()>& handler, bool add) {
    if (button && add) {
        button->OnClick += handler;
    } else if (button) {
        button->OnClick -= handler;
    }
}

void ListenToCancel(engine::Component& owner, const engine::Delegate<void()>& handler, bool add) {
    engine::HandlerList<void()>& cancel = owner.GetWorld().Service<engine::UiSystem>().Navigator().OnCancel;
    if (add) {
        cancel += handler;
    } else {
        cancel -= handler;
    }
}

bool PressBack(engine::Button* back) {
    // The null test comes first, as the other two call into the button.
    if (!back || !back->IsActiveAndEnabled() || !back->IsInteractable()) {
        return false;
    }
    // Goes through the button's own submit, not straight to its click listeners.
    back->OnSubmit();
    return true;
}

} // namespace game
