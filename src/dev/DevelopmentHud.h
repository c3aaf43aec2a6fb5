#pragma once

namespace engine {
class World;
}

namespace dev {

// For a development scene with no game flow: a view manager on a canvas of its own, and the HUD shown
// over the scene with sample values. A stand-in answers what the HUD asks of the hub and writes each
// event its controls raise to the debug log ("Development HUD: LeftButtonDown(true)"). Kept across scene
// loads, so it may be called before the scene is up.
void ShowDevelopmentHud(engine::World& world);

} // namespace dev
