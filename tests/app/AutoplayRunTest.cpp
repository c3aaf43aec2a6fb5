#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <future>
#include <string>

#include <unistd.h>

namespace {

// The summary line of an autoplayed run of `seconds` in the game scene, without its wall time, on a
// throwaway data folder (`copy` tells apart the folders of runs made at the same time).
nlohmann::json AutoplayLine(const std::string& seed, const std::string& seconds, int copy = 0) {
    const auto data =
        std::filesystem::temp_directory_path() /
        ("heatrun-autoplay-" + seed + "-" + std::to_string(::getpid()) + "-" + std::to_string(copy));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    ProgramResult run = RunGame({"--headless", "--scene", "Game", "--autoplay", "--seconds", seconds,
                                 "--seed", seed, "--data-dir", data.string()});
    std::filesystem::remove_all(data);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    if (lines.empty()) {
        ADD_FAILURE() << "no summary line";
        return {};
    }
    nlohmann::json summary = nlohmann::json::parse(lines.back());
    EXPECT_TRUE(summary["wall_seconds"].is_number());
    summary.erase("wall_seconds");
    return summary;
}

} // namespace

// The drive's fields beside the frame counts, and nothing but the wall time differing between two runs
// with one seed.
TEST(AutoplayRun, OneSeedPrintsOneLineTwiceWithTheDrivesFields) {
    const nlohmann::json first = AutoplayLine("21", "40");
    EXPECT_EQ(first["frames"], 2400);
    EXPECT_GT(first["distance"].get<double>(), 900.0) << "the car hardly moved";
    EXPECT_GE(first["patches"].get<int>(), 3);
    EXPECT_EQ(first["origin_shifts"], 0) << "40 seconds is not far enough for a shift";
    ASSERT_TRUE(first["car_position"].is_array());
    EXPECT_EQ(first["car_position"].size(), 3u);
    EXPECT_EQ(AutoplayLine("21", "40"), first);
}

// Far enough for the world to shift back to the origin: the line still repeats.
// The two runs are long (a chase is on all the way), so they run side by side.
TEST(AutoplayRun, ALineWithOriginShiftsRepeatsToo) {
    auto second = std::async(std::launch::async, [] { return AutoplayLine("3", "150", 1); });
    const nlohmann::json first = AutoplayLine("3", "150");
    EXPECT_GE(first["origin_shifts"].get<int>(), 1);
    EXPECT_EQ(second.get(), first);
}
