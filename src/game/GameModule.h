#pragma once

namespace game {

// Makes the game's component and configuration types known to the engine's asset loader.
void RegisterGameTypes();

} // namespace game
