#include "app/StopSignals.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <csignal>
#include <thread>

namespace app {
namespace {

// Seconds the main thread has, after a stop request, to reach a point where it can stop cleanly.
constexpr auto kGrace = std::chrono::seconds(5);

std::atomic<int> g_signal{0};
int g_wakePipe[2] = {-1, -1}; // the handler writes one byte; the watchdog waits for it

void Say(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

const char* NameOf(int signal) {
    return signal == SIGTERM ? "SIGTERM" : "SIGINT";
}

// Only async-signal-safe calls here.
void OnStopSignal(int signal) {
    int expected = 0;
    if (!g_signal.compare_exchange_strong(expected, signal)) {
        Say("heatrun: stopping now (second stop signal)\n");
        _exit(128 + signal);
    }
    const char byte = 1;
    ssize_t ignored = write(g_wakePipe[1], &byte, 1);
    (void)ignored;
}

void Watchdog() {
    char byte = 0;
    while (read(g_wakePipe[0], &byte, 1) < 0) {
    }
    std::this_thread::sleep_for(kGrace);
    const int signal = g_signal.load();
    Say(signal == SIGTERM ? "heatrun: still busy 5 s after SIGTERM (a long load); stopping now\n"
                          : "heatrun: still busy 5 s after SIGINT (a long load); stopping now\n");
    _exit(128 + signal);
}

} // namespace

void InstallStopSignals() {
    if (g_wakePipe[0] >= 0 || pipe(g_wakePipe) != 0) {
        return;
    }
    std::thread(Watchdog).detach();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() {
    return g_signal.load() != 0;
}

int StopSignal() {
    return g_signal.load();
}

const char* StopSignalName() {
    return NameOf(g_signal.load());
}

} // namespace app
