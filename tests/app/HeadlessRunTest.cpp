#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;

namespace {

const std::filesystem::path kShippedAssets = std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets";

std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(HeadlessRun, RunsTheGivenSecondsInFixedFramesAndPrintsOneJsonLine) {
    auto data = TempFolder("heatrun-data");
    ProgramResult run = RunGame({"--headless", "--seconds", "2", "--seed", "7", "--data-dir", data.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    nlohmann::json summary = nlohmann::json::parse(LastLine(run.Out));
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_DOUBLE_EQ(summary["sim_seconds"].get<double>(), 2.0);
    EXPECT_TRUE(summary["wall_seconds"].is_number());
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.db"));
    std::filesystem::remove_all(data);
}

TEST(HeadlessRun, RefusesBadCommandLinesWithExitCodeTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},
        {"--seconds", "soon"},
        {"--width", "-5"},
        {"--scene", "NoSuchScene", "--headless", "--seconds", "1"},
    };
    for (const auto& arguments : cases) {
        ProgramResult run = RunGame(arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.front();
        EXPECT_FALSE(run.Err.empty()) << arguments.front();
    }
}

TEST(HeadlessRun, HelpAndVersionExitCleanly) {
    EXPECT_THAT(RunGame({"--version"}).Out, HasSubstr("heatrun "));
    ProgramResult help = RunGame({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_THAT(help.Out, HasSubstr("--headless"));
}

TEST(CheckAssets, PassesOnTheShippedAssets) {
    ProgramResult run = RunGame({"--check-assets", "--assets", kShippedAssets.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_THAT(run.Out, HasSubstr(" 0 errors"));
}

TEST(CheckAssets, FailsOnACopyWithABrokenFileNamingTheFileAndThePath) {
    auto copy = TempFolder("heatrun-assets-copy");
    std::filesystem::copy(kShippedAssets, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "Scenes" / "Broken.json") << R"({"objects": [{"name": "Rock", "layer": 99}]})";
    ProgramResult run = RunGame({"--check-assets", "--assets", copy.string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Out,
                HasSubstr("Scenes/Broken.json: /objects/0/layer: expected a layer name or number 0-31"));
    std::filesystem::remove_all(copy);
}

} // namespace
