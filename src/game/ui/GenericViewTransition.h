#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// A view's enter and leave animation (see ViewAnimation) on this component's object, fading the
// canvas group set in the template. Views pass true to keep animating while the game is paused.
class GenericViewTransition : public engine::Component {
    ENGINE_COMPONENT(GenericViewTransition)

public:
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void Describe(engine::FieldVisitor& v) override;

    void Show(bool ignoreTimeScale);
    void Hide(bool ignoreTimeScale);

private:
    engine::CanvasGroup& Group() const;

    engine::Sequence m_tween;
};

} // namespace game
