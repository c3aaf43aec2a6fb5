#pragma once

namespace game {

// Makes the world's component types (patches, triggers, props, the floating origin) known to templates
// and scenes.
void RegisterWorldTypes();

} // namespace game
