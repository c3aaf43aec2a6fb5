/*
 * Names the continue view's widgets and its timer maximum for a field visitor.
 */
#include "game/ui/continue/ContinueViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

void ContinueViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("SkipButton", SkipButton);
    v.Field("ContinueButton", ContinueButton);
    v.Field("TimerFill", TimerFill);
    v.Field("ScoresText", ScoresText);
    v.Field("EnemyKillText", EnemyKillText);
    v.Field("FlipsText", FlipsText);
    v.Field("BestScoreText", BestScoreText);
    // The string repeats the member's spelling. Changing it here alone would part it from
    // templates that use this name.
    v.Field("CoutDownTimer", CoutDownTimer);
    v.Field("MaxTimerFill", MaxTimerFill);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
