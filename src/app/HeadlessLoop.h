#pragma once

#include "app/AppOptions.h"
#include "app/RunSummary.h"
#include "engine/core/World.h"

namespace app {

// Runs the world in fixed 1/60 s frames, as fast as it can, until the run's seconds are over or
// the process is asked to stop. The same seed gives the same run.
int RunHeadless(const AppOptions& options, engine::World& world, RunSummary& summary);

} // namespace app
