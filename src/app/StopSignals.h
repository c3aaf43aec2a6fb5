#pragma once

namespace app {

// SIGINT and SIGTERM ask the program to stop. The frame loops and the asset check ask
// StopRequested() between frames or files and end cleanly. Work that keeps the main thread busy
// longer than a few seconds after the request (a long load) is cut short with a message instead
// of hanging, and a second signal stops at once.
void InstallStopSignals();
bool StopRequested();
// The signal that asked, 0 before any did.
int StopSignal();
// "SIGINT" or "SIGTERM".
const char* StopSignalName();

} // namespace app
