/*
 * Plays the template's transition in on Show and out on Hide, fetching it through Require each
 * time.
 */
#include "game/ui/itemunlock/ItemUnlockViewController.h"

#include "game/ui/GenericViewTransition.h"

namespace game {

void ItemUnlockViewController::Show(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
}

void ItemUnlockViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

} // namespace game
