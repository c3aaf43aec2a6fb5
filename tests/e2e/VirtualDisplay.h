#pragma once

#include <string>
#include <vector>

// The virtual screen the end-to-end tests play on.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 720;

bool VirtualDisplayAvailable();

struct DisplayRun {
    int ExitCode = -1;
    std::string Output; // stdout and stderr together
    bool TimedOut = false;
};

// Runs the built game on a fresh virtual display (xvfb-run, started without a shell) and waits at most
// timeoutSeconds of real time for it.
DisplayRun RunGameOnVirtualDisplay(const std::vector<std::string>& arguments, int timeoutSeconds = 180);
