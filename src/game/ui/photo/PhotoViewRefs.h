#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class GenericViewTransition;

// The photo mode overlay's widgets, set in its template.
class PhotoViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(PhotoViewRefs)

public:
    engine::Ref<GenericViewTransition> ViewTransition;
    engine::Ref<engine::Button> CaptureButton; // takes the picture the free camera frames
    engine::Ref<engine::Button> BackButton;    // back to the pause view

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
