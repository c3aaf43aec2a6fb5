/*
 * Selects a tween's easing, either a named ease or a curve whose keys are copied into the slot;
 * the last SetEase call wins because each one sets or clears HasCurve.
 */
#include "engine/tween/Tween.h"

#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* slot = TweenManager::ResolveCurrent(m_id)) {
        slot->EaseType = ease;
        slot->HasCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    TweenManager* manager = TweenManager::Find();
    if (TweenSlot* slot = manager ? manager->Resolve(m_id) : nullptr) {
        manager->Pool().LendCurveKeys(*slot);
        slot->Curve.Keys.assign(curve.Keys.begin(), curve.Keys.end());
        slot->HasCurve = true;
    }
    return *this;
}

} // namespace engine
