/*
 * Names the settings view's widget references for the field visitor, which is how the template's
 * values find them. Each name must stay the same as in the template.
 */
#include "game/ui/settings/SettingsViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace game {

void SettingsViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("MuteGraphics", MuteGraphics);
    v.Field("UnmuteGraphics", UnmuteGraphics);
    v.Field("MuteButton", MuteButton);
    v.Field("PrivacyPolicyButton", PrivacyPolicyButton);
    v.Field("CreditButton", CreditButton);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
