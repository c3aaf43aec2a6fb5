/*
 * Holds the quit request in one process-wide flag; repeated Quit calls log once until
 * ClearQuitRequest resets it.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
bool g_quitRequested = false;
} // namespace

void Application::Quit() {
    if (!g_quitRequested) {
        Log::Info("Quit requested");
    }
    g_quitRequested = true;
}

bool Application::QuitRequested() {
    return g_quitRequested;
}

void Application::ClearQuitRequest() {
    g_quitRequested = false;
}

} // namespace engine
