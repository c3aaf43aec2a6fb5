/*
 * Names the consent view's three buttons and its transition for a field visitor, each under its
 * member's name.
 */
#include "game/ui/gdpr/GdprViewRef.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace game {

void GdprViewRef::Describe(engine::FieldVisitor& v) {
    v.Field("PrivacyPolicyButton", PrivacyPolicyButton);
    v.Field("AcceptButton", AcceptButton);
    v.Field("NoThanksButton", NoThanksButton);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
