/*
 * Gives a field visitor the item-unlock view's single reference under its string key.
 */
#include "game/ui/itemunlock/ItemUnlockViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"

namespace game {

void ItemUnlockViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
