/*
 * Binds the win view's buttons, texts and transition to the field names they are described under.
 */
#include "game/ui/win/WinViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void WinViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("RateButton", RateButton);
    v.Field("UnlockButton", UnlockButton);
    v.Field("MailButton", MailButton);
    v.Field("ShareButton", ShareButton);
    v.Field("SaveToGalleryButton", SaveToGalleryButton);
    v.Field("UploadToGiphyButton", UploadToGiphyButton);
    // WinViewController listens to this button and the next two, and takes one click per showing.
    v.Field("RestartButton", RestartButton);
    v.Field("LeaderboardButton", LeaderboardButton);
    v.Field("SettingsButton", SettingsButton);
    v.Field("UnlockInText", UnlockInText);
    v.Field("PromoText", PromoText);
    // Required by Show, which writes the score here.
    v.Field("NewBestScoresText", NewBestScoresText);
    v.Field("ViewTransition", ViewTransition);
}

} // namespace game
