#pragma once

#include "app/AppOptions.h"

#include <optional>

namespace app {

// Fills `options` from the command line. Returns an exit code when the program should stop now
// (0 after --help or --version, 2 after an unknown option or a bad value, with the message printed).
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

} // namespace app
