#pragma once

namespace game {

// Makes the sound, camera-rig and highlighting component types known to templates and scenes.
void RegisterPresentationTypes();

} // namespace game
