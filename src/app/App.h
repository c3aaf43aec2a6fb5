#pragma once

#include "app/AppOptions.h"

namespace app {

// Starts the game (or the asset check) as the options say and returns the process exit code.
int Run(AppOptions options, const char* programPath);

} // namespace app
