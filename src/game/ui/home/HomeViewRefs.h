/*
 * Holds the home view's widget references, which Describe hands to a field visitor by name. The
 * widget types are only forward-declared here, so code that uses one through its reference
 * includes that widget's own header.
 */
#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

class GenericViewTransition;

// The home view's widgets, set in its template.
class HomeViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(HomeViewRefs)

public:
    engine::Ref<engine::CanvasGroup> CanvasGroup; // faded by HomeViewTransition
    // An unset reference tests as false, so check it before use.
    engine::Ref<engine::Button> TapToStartButton;
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::Button> ShopButton;
    engine::Ref<engine::Text> BestScoreText;
    engine::Ref<engine::Text> TotalCoinsText;
    engine::Ref<engine::Text> TotalStarsText;
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
