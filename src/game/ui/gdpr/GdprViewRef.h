/*
 * Declares the widget references that GdprViewController works through: the buttons it listens to
 * and the transition it shows and hides.
 */
#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class GenericViewTransition;

// The consent view's widgets, set in its template.
class GdprViewRef : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(GdprViewRef)

public:
    engine::Ref<engine::Button> PrivacyPolicyButton;
    // Stores 1 as the answer, and is the button given to CarryFocus on showing.
    engine::Ref<engine::Button> AcceptButton;
    // Stores 0 as the answer.
    engine::Ref<engine::Button> NoThanksButton;
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
