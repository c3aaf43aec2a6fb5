/*
 * Exposes the overlay's transition reference to the engine's field visitor by name.
 */
#include "game/ui/adbreak/AdBreakViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"

namespace game {

void AdBreakViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("Transition", Transition);
}

} // namespace game
