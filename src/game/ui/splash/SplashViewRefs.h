#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class UiImage;
}

namespace game {

class GenericViewTransition;

// The splash view's widgets, set in its template.
class SplashViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(SplashViewRefs)

public:
    engine::Ref<GenericViewTransition> Transition;
    engine::Ref<engine::UiImage> LoadingBar; // its horizontal scale shows the progress, pivot on the left

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
