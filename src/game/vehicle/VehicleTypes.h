#pragma once

namespace game {

// Makes the vehicle's component types known to templates and scenes.
void RegisterVehicleTypes();

} // namespace game
