/*
 * Writes one log line at start-up and changes no state.
 */
#include "game/data/GameConfig.h"

#include "engine/core/Log.h"

namespace game {

void GameConfig::Initialize() {
    engine::Log::Info("GameConfig ---> Initialized...");
}

} // namespace game
