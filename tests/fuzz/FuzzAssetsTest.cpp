#include "fuzz/AssetMutator.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// Damages copies of the shipped assets and runs the checker and a short headless start on each.
// Findings: a crash (a signal, an uncaught exception, a sanitizer report), a hang (no exit within
// the time limit), an error line that names no file, and damage the checker passes but the game
// logs as an error. The suite runs a few mutations; scripts/fuzz-assets runs many, with
// HEATRUN_FUZZ_MUTATIONS, HEATRUN_FUZZ_SEED and HEATRUN_FUZZ_FIRST (to replay one finding).
namespace {

namespace fs = std::filesystem;

const fs::path kShippedAssets = fs::path(HEATRUN_SOURCE_DIR) / "assets";
constexpr double kTimeLimit = 30.0; // seconds for one run of the program

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtoull(text, nullptr, 10) : fallback;
}

bool Crashed(const ProgramResult& run) {
    return run.ExitCode >= 128 || run.Err.find("terminate called") != std::string::npos ||
           run.Err.find("Sanitizer") != std::string::npos ||
           run.Err.find("runtime error:") != std::string::npos;
}

// An error line names its file when it holds the copy's path or the damaged asset's resource path.
std::vector<std::string> UnnamedErrors(const std::string& output, const std::string& errorMark,
                                       const fs::path& root, const std::string& resourcePath) {
    std::vector<std::string> unnamed;
    for (const std::string& line : Lines(output)) {
        if (line.find(errorMark) != std::string::npos && line.find(root.string()) == std::string::npos &&
            line.find(resourcePath) == std::string::npos) {
            unnamed.push_back(line.substr(0, 300));
        }
    }
    return unnamed;
}

bool MentionsAsError(const std::string& output, const std::string& errorMark, const std::string& name) {
    for (const std::string& line : Lines(output)) {
        if (line.find(errorMark) != std::string::npos && line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Finding {
    std::uint64_t Index;
    std::string Kind;
    std::string Mutation;
    std::string Detail;
};

std::vector<Finding> Examine(std::uint64_t seed, std::uint64_t index) {
    const fs::path work = fs::temp_directory_path() / ("heatrun-fuzz-" + std::to_string(getpid()));
    const fs::path root = work / "assets";
    fs::remove_all(work);
    fs::create_directories(work / "data");
    fs::copy(kShippedAssets, root, fs::copy_options::recursive);
    const fuzz::Mutation mutation = fuzz::AssetMutator(seed, index).MutateOneFileIn(root);
    fs::path resource = mutation.File.lexically_relative(root);
    const std::string resourcePath = resource.replace_extension().generic_string();
    const std::string what = resourcePath + ": " + mutation.Description;

    std::vector<Finding> findings;
    auto report = [&](std::string kind, std::string detail) {
        findings.push_back({index, std::move(kind), what, std::move(detail)});
    };
    const RunLimits limits{.KillAfterSeconds = kTimeLimit};
    const ProgramResult check = RunGame({"--check-assets", "--assets", root.string()}, {}, limits);
    const ProgramResult start =
        RunGame({"--headless", "--seconds", "1", "--seed", "1", "--scene", "Sandbox", "--hud", "--assets",
                 root.string(), "--data-dir", (work / "data").string()},
                {}, limits);
    for (const auto& [name, run] : {std::pair{"the checker", &check}, std::pair{"the game", &start}}) {
        if (run->TimedOut) {
            report("hang",
                   std::string(name) + " did not finish in " + std::to_string(int(kTimeLimit)) + " s");
        } else if (Crashed(*run)) {
            report("crash", std::string(name) + " exited with " + std::to_string(run->ExitCode) + ": " +
                                run->Err.substr(0, 300));
        }
    }
    for (const std::string& line : UnnamedErrors(check.Out, "error: ", root, resourcePath)) {
        report("unnamed error", "the checker: " + line);
    }
    for (const std::string& line : UnnamedErrors(start.Out + start.Err, "[error]", root, resourcePath)) {
        report("unnamed error", "the game: " + line);
    }
    if (check.ExitCode == 0 && MentionsAsError(start.Out + start.Err, "[error]", resourcePath)) {
        report("checker passed it", "the game logged an error about it");
    }
    fs::remove_all(work);
    return findings;
}

} // namespace

TEST(FuzzAssets, DamagedAssetsNeverCrashHangOrGoUnnamed) {
    const std::uint64_t seed = Setting("HEATRUN_FUZZ_SEED", 1);
    const std::uint64_t first = Setting("HEATRUN_FUZZ_FIRST", 0);
    const std::uint64_t count = Setting("HEATRUN_FUZZ_MUTATIONS", 8);
    std::vector<Finding> findings;
    for (std::uint64_t index = first; index < first + count; ++index) {
        for (Finding& finding : Examine(seed, index)) {
            findings.push_back(std::move(finding));
        }
    }
    for (const Finding& finding : findings) {
        ADD_FAILURE() << finding.Kind << " (seed " << seed << ", mutation " << finding.Index
                      << "): " << finding.Mutation << "\n  " << finding.Detail;
    }
    std::cout << "fuzz-assets: seed " << seed << ", mutations " << first << " to " << first + count - 1
              << ": " << findings.size() << " findings\n";
}
