/*
 * Names the credits view's widgets and its member card template for a field visitor.
 */
#include "game/ui/credits/CreditsViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void CreditsViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("StudioText", StudioText);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ViewTransition", ViewTransition);
    v.Field("SlotsContainer", SlotsContainer);
    // Only the resource path is handed over; CreditsViewController::Show loads the card template
    // from it.
    v.AssetField("MemberSlotPrefab", MemberSlotPrefab.ResourcePath);
    v.Field("YouTubeButton", YouTubeButton);
    v.Field("DiscordButton", DiscordButton);
    v.Field("LinkedInButton", LinkedInButton);
    v.Field("TwitterButton", TwitterButton);
    v.Field("FacebookButton", FacebookButton);
}

} // namespace game
