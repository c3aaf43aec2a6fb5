/*
 * Runs the game's binary as a child process and returns its exit code and output. RunGame sends
 * both output streams to temporary files, polls until the child ends or a limit stops it, then
 * reads and removes the files. Files, unlike pipes, can't fill up and block the child while the
 * parent only polls.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits for the child, sending the signals `limits` asks for on the way.
void WaitWithin(pid_t pid, int& status, const RunLimits& limits, bool& timedOut) {
    const auto start = std::chrono::steady_clock::now();
    bool stopSent = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Asks the child to stop just once, then keeps polling so it can shut down in its own
        // time. A limit of zero turns this step off, and the kill below likewise.
        if (limits.StopAfterSeconds > 0.0 && !stopSent && elapsed >= limits.StopAfterSeconds) {
            kill(pid, SIGTERM);
            stopSent = true;
        }
        if (limits.KillAfterSeconds > 0.0 && elapsed >= limits.KillAfterSeconds) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, so status is filled in and no zombie
            // remains.
            waitpid(pid, &status, 0);
            timedOut = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

ProgramResult RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      RunLimits limits) {
    // Runs made side by side write to files of their own.
    static std::atomic<int> runs{0};
    // The process id separates test programs running at once, and the counter separates runs
    // within one of them.
    const auto base = std::filesystem::temp_directory_path() /
                      ("heatrun-run-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    const auto outFile = base.string() + ".out";
    const auto errFile = base.string() + ".err";

    std::vector<std::string> argv{HEATRUN_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers refer to the strings' own buffers, so argv must not change from here until
    // the spawn. The same holds for env and envp.
    std::vector<char*> args;
    for (auto& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProgramResult result;
    if (posix_spawn(&pid, HEATRUN_BINARY, &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        WaitWithin(pid, status, limits, result.TimedOut);
        // A child ended by a signal gets 128 plus its number, as in a shell: SIGTERM (15) gives
        // 143 and SIGKILL (9) gives 137.
        result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.Out = ReadAll(outFile);
    result.Err = ReadAll(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

// Empty lines are kept, but a final newline adds none: "a\n\nb\n" gives "a", "" and "b". Empty
// text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}
