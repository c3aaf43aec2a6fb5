#pragma once

#include "app/AppOptions.h"
#include "app/RunSummary.h"
#include "engine/core/World.h"

namespace app {

// Opens the window and plays the world in it until the player closes it, the run's seconds are over
// or the benchmark's frames are drawn. Timed and benchmark runs step 1/60 s per frame so they show
// the same frames on any machine; free play steps by the real time each frame took. Returns the
// process exit code.
int RunWindowed(const AppOptions& options, engine::World& world, RunSummary& summary);

// Gives a world without a window its devices: the null renderer, which builds no views for the screen.
void InstallHeadlessDevices(engine::World& world);

} // namespace app
