/*
 * Gives a field visitor the HUD's widget references, star list, durations and hint colour, each
 * under a string key. HudViewController and HudDesktopControls work on the members described here.
 */
#include "game/ui/hud/HudViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

void HudViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("CanvasGroup", CanvasGroup);
    v.Field("ViewTransition", ViewTransition);
    // One key covers the whole list, and its order counts: a heat of 2 lights entries 0 and 1.
    v.Field("HeatStars", HeatStars);
    v.Field("BlinkDuration", BlinkDuration);
    v.Field("AbilityIcon", AbilityIcon);
    // May stay unset, unlike AbilityIcon: the controller then skips the ring.
    v.Field("AbilityIconFill", AbilityIconFill);
    v.Field("AbilityText", AbilityText);
    v.Field("AbilityFillDuration", AbilityFillDuration);
    v.Field("MoneyText", MoneyText);
    v.Field("HealthText", HealthText);
    v.Field("ArmourText", ArmourText);
    v.Field("LeftButton", LeftButton);
    v.Field("RightButton", RightButton);
    v.Field("PauseButton", PauseButton);
    v.Field("HealthBar", HealthBar);
    v.Field("ArmourBar", ArmourBar);
    v.Field("LeftHint", LeftHint);
    v.Field("RightHint", RightHint);
    v.Field("HeldHintColor", HeldHintColor);
}

} // namespace game
