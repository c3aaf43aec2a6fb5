#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

class GenericViewTransition;

// The item-unlock view's one reference, set in its template.
class ItemUnlockViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(ItemUnlockViewRefs)

public:
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
