/*
 * Passes a view's show and hide requests to ViewAnimation, with the canvas group from the template
 * and a clock picked by the caller's flag. Both directions share one m_tween.
 */
#include "game/ui/GenericViewTransition.h"

#include "game/ui/Required.h"
#include "game/ui/ViewAnimation.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

engine::UpdateClock ClockFor(bool ignoreTimeScale) {
    return ignoreTimeScale ? engine::UpdateClock::Real : engine::UpdateClock::Scaled;
}

} // namespace

void GenericViewTransition::Describe(engine::FieldVisitor& v) {
    v.Field("CanvasGroup", CanvasGroup);
}

engine::CanvasGroup& GenericViewTransition::Group() const {
    // Throws std::logic_error naming the field when the template left it out, so Show and Hide
    // fail before any animation starts.
    return Required(CanvasGroup, *this, "CanvasGroup");
}

void GenericViewTransition::Show(bool ignoreTimeScale) {
    ViewAnimation::Enter(m_tween, GetGameObject(), Group(), ClockFor(ignoreTimeScale));
}

void GenericViewTransition::Hide(bool ignoreTimeScale) {
    ViewAnimation::Leave(m_tween, GetGameObject(), Group(), ClockFor(ignoreTimeScale));
}

} // namespace game
