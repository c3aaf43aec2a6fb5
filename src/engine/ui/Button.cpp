/*
 * Notifies click listeners while the button is interactable, treating a submit as a click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        OnClick.NotifyListed();
    }
}

void Button::OnSubmit() {
    OnPointerClick({});
}

} // namespace engine
