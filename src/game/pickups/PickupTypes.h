#pragma once

namespace game {

// Makes the pickups and their spawner known to templates and scenes.
void RegisterPickupTypes();

} // namespace game
