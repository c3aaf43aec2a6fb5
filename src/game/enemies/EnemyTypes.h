#pragma once

namespace game {

// Registers the weapons' and projectiles' components by the names templates use.
void RegisterEnemyTypes();

} // namespace game
