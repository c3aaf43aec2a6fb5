/*
 * Hands the references of the advertisement card and the banner strip to a field visitor, each
 * under a string equal to its member's name.
 */
#include "game/ui/adcard/AdCardRefs.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

void AdCardRefs::Describe(engine::FieldVisitor& v) {
    v.Field("Card", Card);
    v.Field("Body", Body);
    v.Field("Picture", Picture);
    v.Field("Action", Action);
    v.Field("ActionText", ActionText);
    v.Field("Eyebrow", Eyebrow);
    v.Field("Headline", Headline);
    v.Field("Tagline", Tagline);
    v.Field("Details", Details);
    v.Field("Badge", Badge);
    v.Field("BadgePlate", BadgePlate);
    v.Field("TestBadge", TestBadge);
    v.Field("CountdownRing", CountdownRing);
    v.Field("CountdownText", CountdownText);
    v.Field("Hint", Hint);
    v.Field("Progress", Progress);
    v.Field("CloseButton", CloseButton);
    v.Field("Banner", Banner);
    v.Field("BannerText", BannerText);
    v.Field("BannerAccent", BannerAccent);
    // A list of colours rather than a widget reference. PickHouseAd accepts an empty list of
    // vehicle colours and then uses its own accent.
    v.Field("VehicleColors", VehicleColors);
}

} // namespace game
