#include "VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

std::filesystem::path FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace

bool VirtualDisplayAvailable() {
    return !FindOnPath("xvfb-run").empty();
}

namespace {

// The X, GL and D-Bus client libraries a windowed run loads keep allocations until exit; under the
// sanitizer build the game's own leaks are checked by the in-process suite instead.
// A virtual display has no session bus, and without an address D-Bus forks to launch one while the
// game's asset thread may be allocating: under the sanitizer's allocator that child can deadlock. A
// bus address that leads nowhere makes the game go on without one, as a desktop without D-Bus would.
std::vector<std::string> VirtualDisplayEnvironment() {
    std::vector<std::string> environment;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    bool hasBus = false;
    for (char** entry = environ; *entry; ++entry) {
        std::string_view text(*entry);
        if (text.starts_with("ASAN_OPTIONS=")) {
            asan = std::string(text) + ":detect_leaks=0";
        } else {
            hasBus = hasBus || text.starts_with("DBUS_SESSION_BUS_ADDRESS=");
            environment.emplace_back(text);
        }
    }
    environment.push_back(asan);
    if (!hasBus) {
        environment.emplace_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/heatrun-test-bus");
    }
    return environment;
}

} // namespace

DisplayRun RunGameOnVirtualDisplay(const std::vector<std::string>& arguments, int timeoutSeconds) {
    const std::filesystem::path xvfbRun = FindOnPath("xvfb-run");
    const std::string screen =
        "-screen 0 " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    std::vector<std::string> argv{xvfbRun.string(), "-a", "-s", screen, HEATRUN_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& argument : argv) {
        args.push_back(argument.data());
    }
    args.push_back(nullptr);

    const auto log =
        std::filesystem::temp_directory_path() / ("heatrun-e2e-" + std::to_string(getpid()) + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Its own process group, so a hung run can be stopped together with its X server.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> environment = VirtualDisplayEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    DisplayRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, xvfbRun.c_str(), &actions, &attributes, args.data(), envp.data()) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(-pid, SIGKILL);
                waitpid(pid, &status, 0);
                run.TimedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.Output = text.str();
    std::filesystem::remove(log);
    return run;
}
