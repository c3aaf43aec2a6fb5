#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Toggle;
class UiImage;
} // namespace engine

namespace game {

class GenericViewTransition;

// The settings view's widgets, set in its template.
class SettingsViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(SettingsViewRefs)

public:
    engine::Ref<engine::UiImage> MuteGraphics;   // shown while the sound is off
    engine::Ref<engine::UiImage> UnmuteGraphics; // shown while the sound is on
    engine::Ref<engine::Toggle> MuteButton;      // on: sound on
    engine::Ref<engine::Button> PrivacyPolicyButton;
    engine::Ref<engine::Button> CreditButton;
    engine::Ref<engine::Button> ReturnButton; // back to the home view
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
