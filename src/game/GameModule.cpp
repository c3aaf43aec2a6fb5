#include "game/GameModule.h"

namespace game {

void RegisterGameTypes() {}

} // namespace game
