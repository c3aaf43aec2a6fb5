#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class PointerEvents;
class Text;
class UiImage;
} // namespace engine

namespace game {

class GenericViewTransition;

// The HUD's widgets, set in its template.
class HudViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(HudViewRefs)

public:
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<GenericViewTransition> ViewTransition;
    std::vector<engine::Ref<engine::UiImage>> HeatStars; // in order, first lit first
    float BlinkDuration = 5.0f;                          // seconds; kept for the template, not read
    engine::Ref<engine::UiImage> AbilityIcon;            // pulses while the ability recharges
    engine::Ref<engine::UiImage> AbilityIconFill;
    engine::Ref<engine::Text> AbilityText;
    float AbilityFillDuration = 3.0f; // seconds; kept for the template, not read
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Text> HealthText;
    engine::Ref<engine::Text> ArmourText;
    engine::Ref<engine::PointerEvents> LeftButton; // held down to steer
    engine::Ref<engine::PointerEvents> RightButton;
    engine::Ref<engine::Button> PauseButton;
    engine::Ref<engine::UiImage> HealthBar; // scaled horizontally: a local scale x of 1 is 100
    engine::Ref<engine::UiImage> ArmourBar;
    // The marks over the steering halves, coloured and pressed in while their half is held.
    engine::Ref<engine::UiImage> LeftHint;
    engine::Ref<engine::UiImage> RightHint;
    engine::Color HeldHintColor{1.0f, 0.82f, 0.3f, 0.8f};

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
