#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
class UiImage;
} // namespace engine

namespace game {

class GenericViewTransition;

// The continue view's widgets, set in its template.
class ContinueViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(ContinueViewRefs)

public:
    engine::Ref<engine::Button> SkipButton;     // on to the results
    engine::Ref<engine::Button> ContinueButton; // the same run again after a rewarded ad
    engine::Ref<engine::UiImage> TimerFill;     // shown full: the offer does not run out
    engine::Ref<engine::Text> ScoresText;
    engine::Ref<engine::Text> EnemyKillText;
    engine::Ref<engine::Text> FlipsText;
    engine::Ref<engine::Text> BestScoreText; // the stored best, before this run is recorded
    engine::Ref<engine::Text> CoutDownTimer; // optional; nothing counts down
    float MaxTimerFill = 1.0f;
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
