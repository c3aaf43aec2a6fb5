#pragma once

namespace engine {

class World;

// Draws the world's UI with OpenGL after the 3D views, blurring what lies under blur panels. Call it
// once the OpenGL device is installed, with the window's context current; throws std::runtime_error
// when the driver cannot build the pass.
void InstallUiGlPass(World& world);
// Frees the pass's GPU objects; call it while the context still exists (before the window closes).
// The UI then keeps building its draw list without drawing it.
void RemoveUiGlPass(World& world);

} // namespace engine
