/*
 * Names the offer view's two buttons and its transition to a field visitor, under strings equal to
 * the member names.
 */
#include "game/ui/offer/OfferViewRef.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace game {

void OfferViewRef::Describe(engine::FieldVisitor& v) {
    v.Field("GetCoins_RewardedButton", GetCoins_RewardedButton);
    v.Field("BackButton", BackButton);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
