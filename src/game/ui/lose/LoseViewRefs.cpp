/*
 * Hands the results view's widget references to a field visitor, each under a string equal to its
 * member's name, so that a visitor can reach them by name. The header only forward-declares the
 * widget and transition types; their full definitions are included here.
 */
#include "game/ui/lose/LoseViewRefs.h"

#include "game/ui/GenericViewTransition.h"
#include "game/ui/ProgressViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiParticles.h"

namespace game {

void LoseViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("RestartButton", RestartButton);
    v.Field("CloseButton", CloseButton);
    v.Field("UnlockButton", UnlockButton);
    v.Field("StatsCoinsText", StatsCoinsText);
    v.Field("StatsEnemyKillText", StatsEnemyKillText);
    v.Field("StatsFlipsText", StatsFlipsText);
    v.Field("StatsCurrentScoresText", StatsCurrentScoresText);
    v.Field("ItemUnlockImage", ItemUnlockImage);
    v.Field("ItemPriceText", ItemPriceText);
    v.Field("ItemProgressBar", ItemProgressBar);
    v.Field("ItemUnlockParticles", ItemUnlockParticles);
    v.Field("CurrentScoreText", CurrentScoreText);
    v.Field("BestScoreText", BestScoreText);
    v.Field("NewRecordText", NewRecordText);
    v.Field("NewRecordParticles", NewRecordParticles);
    v.Field("HeaderTotalScoreText", HeaderTotalScoreText);
    v.Field("HeaderTotalCoinsText", HeaderTotalCoinsText);
    v.Field("RewardedVideoButton", RewardedVideoButton);
    // The lower-case t is in the member's name too. The string is separate from the member, so
    // renaming one in code leaves the other as it was, and the visitor goes by the string.
    v.Field("RewardedCoinstext", RewardedCoinstext);
    v.Field("CoinsRewardParticles", CoinsRewardParticles);
    v.Field("HighlightParticles", HighlightParticles);
    v.Field("ViewTransition", ViewTransition);
    v.Field("UnlockProgressTransition", UnlockProgressTransition);
}

} // namespace game
