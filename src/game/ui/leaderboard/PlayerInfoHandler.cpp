/*
 * Passes the two text references of a leaderboard row to the field visitor by name.
 */
#include "game/ui/leaderboard/PlayerInfoHandler.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace game {

void PlayerInfoHandler::Describe(engine::FieldVisitor& v) {
    v.Field("playerNameText", playerNameText);
    v.Field("playerScoreText", playerScoreText);
}

} // namespace game
