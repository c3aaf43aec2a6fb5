#pragma once

namespace engine {

// The running program as game code sees it: a request to quit is honoured by the frame loop at
// the end of the current frame.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
    // For a new run in the same process (tests).
    static void ClearQuitRequest();
};

} // namespace engine
