/*
 * Passes the levels view's widget references to the field visitor, each under its member's name.
 * LevelsViewController then reads them through Refs(), demanding most of them with Require and
 * testing LevelsScroll, LockedHint and GoalText first.
 */
#include "game/ui/levels/LevelsViewRefs.h"

#include "game/ui/GenericViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

void LevelsViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("LevelNameText", LevelNameText);
    v.Field("ReturnButton", ReturnButton);
    v.Field("ViewTransition", ViewTransition);
    v.Field("TotalCoinsText", TotalCoinsText);
    v.Field("TotalScoresText", TotalScoresText);
    // A resource path held as a string, not a reference to a widget, hence AssetField.
    v.AssetField("LevelSlotPrefab", LevelSlotPrefab);
    v.Field("LevelsContainer", LevelsContainer);
    v.Field("PlayButton", PlayButton);
    v.Field("NextButton", NextButton);
    v.Field("PreviousButton", PreviousButton);
    v.Field("LevelsScroll", LevelsScroll);
    v.Field("LockedHint", LockedHint);
    v.Field("GoalText", GoalText);
}

} // namespace game
