#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the built game with these arguments (no shell involved) and collects what it printed.
ProgramResult RunGame(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {});
