#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class GenericViewTransition;

// The pause view's widgets, set in its template.
class PauseViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(PauseViewRefs)

public:
    engine::Ref<engine::Button> HomeButton; // leaves the run for the home view
    engine::Ref<engine::Button> PhotoButton;
    engine::Ref<engine::Button> ResumeButton;
    engine::Ref<engine::Button> GalleryButton; // optional; there is no gallery to open
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
