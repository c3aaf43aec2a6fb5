/*
 * Runs the game as a separate process through RunGame and judges it from outside, by its exit
 * code, its two output streams and the files it leaves. The exit codes tell the outcomes apart: 0
 * for a finished run, 1 for a scene or asset that fails, 2 for a refused command line, and 128
 * plus the signal number for a stop. Tests that need damaged assets copy the shipped folder to a
 * temporary one, break the copy and point --assets at it. Some expected messages hold list
 * positions, so they depend on how many entries the shipped files have.
 */
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

using ::testing::HasSubstr;

namespace {

const std::filesystem::path kShippedAssets = std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets";

// Trailing newlines are cut first, then everything up to the last remaining newline: "log\n{}\n\n"
// gives "{}". When find_last_not_of or find_last_of finds nothing it returns npos, and npos + 1
// wraps to 0, so empty text gives an empty string and a single line comes back whole.
std::string LastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// The process id keeps test programs running at the same time apart, and remove_all clears what an
// earlier run left under the same id. Within one process the same name gives the same folder, so a
// second call wipes the first one's files. The caller removes the folder when done.
std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(HeadlessRun, RunsTheGivenSecondsInFixedFramesAndPrintsOneJsonLine) {
    auto data = TempFolder("heatrun-data");
    ProgramResult run = RunGame({"--headless", "--seconds", "2", "--seed", "7", "--data-dir", data.string()});
    // An ASSERT, because parsing the output of a failed run would throw and hide the error text
    // printed here.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    nlohmann::json summary = nlohmann::json::parse(LastLine(run.Out));
    // Frames are fixed at 60 per second of game time, so 2 seconds make 2 * 60 = 120 whatever the
    // machine's speed. The wall time does vary, so only its type is checked.
    EXPECT_EQ(summary["frames"], 120);
    EXPECT_DOUBLE_EQ(summary["sim_seconds"].get<double>(), 2.0);
    EXPECT_TRUE(summary["wall_seconds"].is_number());
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.db"));
    std::filesystem::remove_all(data);
}

TEST(HeadlessRun, RefusesBadCommandLinesWithExitCodeTwoAndSaysWhy) {
    const std::string longName(300, 'x');
    // Each case pairs the arguments with a fragment that must appear in the error text. Numbers
    // are tried on both sides of their limits: 18446744073709551615 is 2^64 - 1, the largest
    // 64-bit seed, and the case after it is one higher. "nan" and "inf" matter because common
    // number parsers accept them, so a range check has to turn them away.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--seconds", "soon"}, "\"soon\" is not a number"},
        {{"--seconds", "nan"}, "\"nan\" is not a number of seconds from 0 to 10000000"},
        {{"--seconds", "inf"}, "\"inf\" is not a number of seconds"},
        {{"--seconds", "-1"}, "\"-1\" is not a number of seconds"},
        {{"--seed", "-1"}, "\"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "is not a whole number from 0"},
        {{"--seed", ""}, "\"\" is not a whole number"},
        {{"--width", "-5"}, "\"-5\" is not from 320 to 16384"},
        {{"--width", "wide"}, "\"wide\" is not a whole number"},
        {{"--assets", "/"}, "\"/\" is not an assets folder (it has no Scenes folder)"},
        {{"--log-file", "/no/such/folder/heatrun.log"}, "the folder \"/no/such/folder\" does not exist"},
        {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},
        {{"--headless", "--bench-frames", "5"}, "--bench-frames measures drawing and needs a window"},
        {{"--scene", "NoSuchScene", "--headless", "--seconds", "1"}, "no scene named \"NoSuchScene\""},
        {{"--scene", longName, "--headless", "--seconds", "1"}, "no scene named \"xxxx"},
        {{"--press", "R"}, "\"R\" is not KEY@SECONDS with a key named as"},
        {{"--press", "Shout@2"}, "\"Shout@2\" is not KEY@SECONDS"},
        {{"--press", "None@2"}, "\"None@2\" is not KEY@SECONDS"},
        {{"--press", "R@later"}, "\"later\" is not a number of seconds"},
        {{"--press", "R@-1"}, "\"-1\" is not a number of seconds"},
    };
    for (const auto& [arguments, message] : cases) {
        // Many cases give no --seconds, so a game that accepted the bad option could run on
        // without end; the limit turns that into a failed case.
        ProgramResult run = RunGame(arguments, {}, {.KillAfterSeconds = 20.0});
        EXPECT_EQ(run.ExitCode, 2) << arguments.front() << " " << arguments.back() << "\n" << run.Err;
        EXPECT_THAT(run.Err, HasSubstr(message)) << arguments.front();
    }
    EXPECT_FALSE(std::filesystem::exists("/no/such/folder")) << "a log folder is never made up";
}

TEST(HeadlessRun, AStopSignalEndsTheRunCleanlyWithAMessage) {
    auto data = TempFolder("heatrun-data");
    // Without --seconds the run has no end of its own, so the stop request after one second is
    // what ends it. The 30 second limit only matters if that request is ignored.
    ProgramResult run = RunGame({"--headless", "--data-dir", data.string()}, {},
                                {.StopAfterSeconds = 1.0, .KillAfterSeconds = 30.0});
    EXPECT_FALSE(run.TimedOut);
    // SIGTERM is 15 on Linux, so this is 143, the code a shell reports for a process ended by that
    // signal.
    EXPECT_EQ(run.ExitCode, 128 + SIGTERM) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr("heatrun: stopped by SIGTERM"));
    EXPECT_TRUE(nlohmann::json::parse(LastLine(run.Out)).contains("frames"))
        << "the summary is still printed";
    std::filesystem::remove_all(data);
}

TEST(HeadlessRun, AStartSceneThatCannotLoadIsReportedOnceAndEndsTheRun) {
    auto copy = TempFolder("heatrun-assets-copy");
    std::filesystem::copy(kShippedAssets, copy, std::filesystem::copy_options::recursive);
    // The list and the object are left open, so the file exists under a findable scene name but
    // does not parse. The unnamed stream closes at the end of the statement, which puts the text
    // on disk before the game starts.
    std::ofstream(copy / "Scenes" / "Broken.json") << R"({"objects": [)";
    auto data = TempFolder("heatrun-data");
    ProgramResult run = RunGame({"--headless", "--seconds", "5", "--assets", copy.string(), "--scene",
                                 "Broken", "--data-dir", data.string()},
                                {}, {.KillAfterSeconds = 30.0});
    // Code 1, not 2: the command line is acceptable and the failure comes later, when the scene
    // loads.
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_THAT(run.Err, HasSubstr("heatrun: the scene \"Broken\" did not start: " +
                                   (copy / "Scenes" / "Broken.json").string()));
    // Both streams are joined so that a repeat is counted whichever one it was written to.
    const std::string logged = run.Out + run.Err;
    size_t count = 0;
    // Each search starts one character past the last match; starting at the match itself would
    // find it again forever.
    for (size_t at = logged.find("could not load"); at != std::string::npos;
         at = logged.find("could not load", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << logged;
    std::filesystem::remove_all(copy);
    std::filesystem::remove_all(data);
}

TEST(HeadlessRun, HelpAndVersionExitCleanly) {
    EXPECT_THAT(RunGame({"--version"}).Out, HasSubstr("heatrun "));
    ProgramResult help = RunGame({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_THAT(help.Out, HasSubstr("--headless"));
    // The space after the name is part of the check: "--no-focus-pause{false}" would not match.
    EXPECT_THAT(help.Out, HasSubstr("--no-focus-pause "));
    EXPECT_THAT(help.Out, ::testing::Not(HasSubstr("{false}"))) << "no option shows the parser's own syntax";
}

TEST(CheckAssets, PassesOnTheShippedAssets) {
    ProgramResult run = RunGame({"--check-assets", "--assets", kShippedAssets.string()});
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    // The leading space keeps counts such as "10 errors" from matching.
    EXPECT_THAT(run.Out, HasSubstr(" 0 errors"));
}

TEST(CheckAssets, FailsOnACopyWithABrokenFileNamingTheFileAndThePath) {
    auto copy = TempFolder("heatrun-assets-copy");
    std::filesystem::copy(kShippedAssets, copy, std::filesystem::copy_options::recursive);
    // Valid JSON with a layer outside 0-31, so the file parses and the error can name the exact
    // field: /objects/0/layer is the layer of the first object.
    std::ofstream(copy / "Scenes" / "Broken.json") << R"({"objects": [{"name": "Rock", "layer": 99}]})";
    ProgramResult run = RunGame({"--check-assets", "--assets", copy.string()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Out,
                HasSubstr("Scenes/Broken.json: /objects/0/layer: expected a layer name or number 0-31"));
    std::filesystem::remove_all(copy);
}

// A missing or malformed file makes parse throw, so a renamed shipped file stops the test instead
// of being damaged from nothing.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Replaces the whole file. The stream is a temporary, so the file is flushed and closed on return
// and the next ReadJson sees the change.
void WriteJson(const std::filesystem::path& file, const nlohmann::json& value) {
    std::ofstream(file) << value.dump(1);
}

// Nested("[", "]", 3) gives "[[[]]]". The loops keep the builder itself free of recursion,
// whatever the depth.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// Each damage the game would refuse, or crash on, is one the checker names, and it goes on to the
// next file after each.
TEST(CheckAssets, NamesEveryDamageTheGameWouldMeetAndGoesOn) {
    namespace fs = std::filesystem;
    auto copy = TempFolder("heatrun-assets-copy");
    fs::copy(kShippedAssets, copy, fs::copy_options::recursive);
    // Apply breaks one thing under the given assets root, and Reported is the part of the
    // checker's output that must name it.
    struct Damage {
        std::function<void(const fs::path&)> Apply;
        std::string Reported;
    };
    // All of these land in one copy, so no damage may hide or undo another. Where two touch one
    // file they change different entries, and the later one reads the file as the earlier one left
    // it. In the first case 1e999 is beyond the range of a double, which ends near 1.8e308, and
    // its first digit is the 12th character of the line.
    const std::vector<Damage> damages = {
        {[](const fs::path& root) { std::ofstream(root / "GameConfig.json") << R"({"_about": 1e999})"; },
         "GameConfig.json: /_about: not valid JSON: line 1, column 12: '1e999' is a number beyond"},
        {[](const fs::path& root) {
             std::ofstream(root / "Scenes" / "NamedByNumber.json") << R"({"objects": [{"name": 5}]})";
         },
         "NamedByNumber.json: /objects/0/name: expected a string, found 5"},
        {[](const fs::path& root) {
             // Each of the 20000 repeats opens an object and a list, so the scene is 40000 levels
             // deeper than its first object list. Only the start of the reported path is compared.
             std::ofstream(root / "Scenes" / "Deep.json")
                 << "{\"objects\": [" + Nested("{\"children\": [", "]}", 20000) + "]}";
         },
         "Deep.json: /objects/0/children/0/children/0"},
        {[](const fs::path& root) {
             // Well-formed JSON, refused for its depth alone.
             std::ofstream(root / "Vehicles" / "Deeper.json") << Nested("[", "]", 100000);
         },
         "nested deeper than 64 levels of objects and lists"},
        {[](const fs::path& root) { fs::create_symlink("Loop.json", root / "Loop.json"); },
         "Loop.json: cannot be read (Too many levels of symbolic links)"},
        {[](const fs::path& root) {
             auto shop = ReadJson(root / "ShopConfig.json");
             // The copy of item 0 lands at index 8 because the shipped shop has eight items, 0 to
             // 7. Adding an item to the shop moves the expected path.
             shop["Items"].push_back(shop["Items"][0]);
             WriteJson(root / "ShopConfig.json", shop);
         },
         "ShopConfig.json: /Items/8/ItemPrefab: the key \"Vehicles/Rookie\" is listed twice (first by item "
         "0)"},
        {[](const fs::path& root) {
             auto levels = ReadJson(root / "LevelsConfig.json");
             levels["Levels"][0].erase("LevelPrefab");
             WriteJson(root / "LevelsConfig.json", levels);
         },
         "LevelsConfig.json: /Levels/0/LevelPrefab: level 0 has no LevelPrefab"},
        {[](const fs::path& root) {
             auto levels = ReadJson(root / "LevelsConfig.json");
             levels["Levels"][1].erase("Goal");
             WriteJson(root / "LevelsConfig.json", levels);
         },
         "LevelsConfig.json: /Levels/1/Goal: missing; a level needs a goal"},
        {[](const fs::path& root) {
             auto powerups = ReadJson(root / "PowerupsContainer.json");
             // As with the shop, index 3 in the message rests on three shipped powerups.
             powerups["Powerups"].push_back(powerups["Powerups"][0]);
             WriteJson(root / "PowerupsContainer.json", powerups);
         },
         "PowerupsContainer.json: /Powerups/3/Powerup: lists Health twice"},
        {[](const fs::path& root) {
             auto sounds = ReadJson(root / "SoundsConfig.json");
             // The name belongs to an asset that exists, but not to one under Sounds/, so finding
             // the file is not enough to pass.
             sounds["Audios"][0]["Clip"] = "ShopConfig";
             WriteJson(root / "SoundsConfig.json", sounds);
         },
         "SoundsConfig.json: /Audios/0/Clip: expected a sound recipe under Sounds/, found \"ShopConfig\""},
        {[](const fs::path& root) {
             auto team = ReadJson(root / "TeamConfig.json");
             team["m_team"][1]["m_url"] = "file:///etc/passwd";
             WriteJson(root / "TeamConfig.json", team);
         },
         "TeamConfig.json: /m_team/1/m_url: expected an http:// or https:// address"},
        {[](const fs::path& root) {
             auto team = ReadJson(root / "TeamConfig.json");
             // Entry 2 takes the name of entry 0, so the expected "SDL2" is whatever the first
             // shipped entry is called.
             team["m_team"][2]["m_name"] = team["m_team"][0]["m_name"];
             WriteJson(root / "TeamConfig.json", team);
         },
         "TeamConfig.json: /m_team/2/m_name: \"SDL2\" is listed before"},
        {[](const fs::path& root) {
             auto heat = ReadJson(root / "HeatConfig.json");
             // The key stays and still holds a list, so this tests the rule against an empty list,
             // not a missing key or a wrong type.
             heat["m_heatLevels"] = nlohmann::json::array();
             WriteJson(root / "HeatConfig.json", heat);
         },
         "HeatConfig.json: /m_heatLevels: lists no heat level"},
        {[](const fs::path& root) { fs::resize_file(root / "Sprites" / "Hud" / "Star.png", 60); },
         "Sprites/Hud/Star.png: not a readable PNG image"},
        {[](const fs::path& root) {
             auto recipe = ReadJson(root / "Sounds" / "UiClick.json");
             recipe["Layers"] = nlohmann::json::array();
             // Far over the limit of 16, so the checker has to answer with one error about the
             // count and not one for each empty layer.
             for (int i = 0; i < 100000; ++i) {
                 recipe["Layers"].push_back(nlohmann::json::object());
             }
             WriteJson(root / "Sounds" / "UiClick.json", recipe);
         },
         "UiClick.json: /Layers: expected at most 16 layers, found 100000 layers"},
        {[](const fs::path& root) {
             auto recipe = ReadJson(root / "Sounds" / "PlayButton.json");
             // The message keeps 40 characters of the ten million: the opening quote and 39 of the
             // x's, then "...". The newline in the expected text shows that nothing more of the
             // value follows.
             recipe["Tempo"] = std::string(10'000'000, 'x');
             WriteJson(root / "Sounds" / "PlayButton.json", recipe);
         },
         "PlayButton.json: /Tempo: expected a number, found \"" + std::string(39, 'x') + "...\n"},
    };
    // Every damage is in place before the single run below, so a checker that stopped at its first
    // error would miss the other messages.
    for (const Damage& damage : damages) {
        damage.Apply(copy);
    }
    ProgramResult run =
        RunGame({"--check-assets", "--assets", copy.string()}, {}, {.KillAfterSeconds = 60.0});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    for (const Damage& damage : damages) {
        EXPECT_THAT(run.Out, HasSubstr(damage.Reported));
    }
    // One echo of the ten-million-character value, or a line for each of the 100000 layers, would
    // pass this limit many times over.
    EXPECT_LT(run.Out.size(), 20'000u) << "no error prints a whole bad value";
    fs::remove_all(copy);
}

} // namespace
