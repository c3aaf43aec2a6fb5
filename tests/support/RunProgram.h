#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int ExitCode = -1; // 128 + the signal when a signal ended it
    std::string Out;
    std::string Err;
    bool TimedOut = false; // killed after RunLimits::KillAfterSeconds
};

struct RunLimits {
    double StopAfterSeconds = 0.0; // when above 0, SIGTERM is sent this long after the start
    double KillAfterSeconds = 0.0; // when above 0, SIGKILL is sent this long after the start
};

// Runs the built game with these arguments (no shell involved) and collects what it printed.
ProgramResult RunGame(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}, RunLimits limits = {});

// What a program printed, line by line.
std::vector<std::string> Lines(const std::string& text);
