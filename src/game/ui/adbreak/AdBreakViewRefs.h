#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace game {

class GenericViewTransition;

// The ad break overlay's widgets, set in its template.
class AdBreakViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(AdBreakViewRefs)

public:
    engine::Ref<GenericViewTransition> Transition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
