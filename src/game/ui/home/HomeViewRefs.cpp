/*
 * Gives a field visitor each of the home view's references under a fixed string key, so the
 * widgets set in the template can be matched to members by name.
 */
#include "game/ui/home/HomeViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

// Renaming a member does not change its key.
void HomeViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("CanvasGroup", CanvasGroup);
    v.Field("TapToStartButton", TapToStartButton);
    v.Field("SettingsButton", SettingsButton);
    v.Field("ShopButton", ShopButton);
    v.Field("BestScoreText", BestScoreText);
    v.Field("TotalCoinsText", TotalCoinsText);
    v.Field("TotalStarsText", TotalStarsText);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
