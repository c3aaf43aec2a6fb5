#pragma once

#include "game/ui/BaseUiViewRefs.h"
#include "game/ui/ViewAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"

#include <stdexcept>
#include <string>

namespace game {

// The view animation on game time (it stands still while the game is paused), fading the CanvasGroup
// of the refs record TRefs beside it. For templates that bind Show and Hide themselves.
template <class TRefs> class RefsViewTransition : public BaseUiViewRefs<TRefs> {
public:
    void Show() {
        ViewAnimation::Enter(m_tween, this->GetGameObject(), Group(), engine::UpdateClock::Scaled);
    }
    void Hide() {
        ViewAnimation::Leave(m_tween, this->GetGameObject(), Group(), engine::UpdateClock::Scaled);
    }

private:
    engine::CanvasGroup& Group() {
        TRefs* refs = this->Refs();
        if (!refs || !refs->CanvasGroup) {
            throw std::logic_error(this->DebugName() + ": no refs record with a CanvasGroup beside it");
        }
        return *refs->CanvasGroup;
    }

    engine::Sequence m_tween;
};

} // namespace game
