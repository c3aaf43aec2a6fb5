/*
 * Parses the options, then runs the game unless parsing returned an exit code.
 */
#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto exitCode = app::ParseCommandLine(argc, argv, options)) {
        return *exitCode;
    }
    return app::Run(options, argv[0]);
}
