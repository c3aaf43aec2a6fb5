/*
 * Runs ConfigsLoader against a throwaway asset folder and checks which Configs slots are filled
 * and what is logged. A test copies the authored JSON files there, may write a spoiled file under
 * the name it left out, starts the load and then advances frames until the assets have arrived.
 * The slots and the captured log are the only evidence used, so the files must be in place before
 * the load begins. One broken configuration must never hold back the others.
 */
#include "game/core/GameTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/ConfigsLoader.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ShopConfig.h"
#include "game/data/UpgradesConfig.h"

#include "engine/assets/SceneManager.h"

#include <filesystem>
#include <ostream>

using namespace game;

namespace {

// HEATRUN_SOURCE_DIR comes from the build, so the path does not depend on the directory the tests
// run in. The tests only copy out of this folder; changes go to the throwaway one.
const std::filesystem::path kAuthoredAssets = std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets";

// Base names without the extension; CopyAuthoredConfigs adds ".json". A name missing here would
// leave its file out of the throwaway folder, and the first test would then find its slot empty.
const std::vector<std::string> kConfigNames = {
    "UpgradesConfig", "PowerupsContainer", "GameConfig", "WeaponsConfig", "ShopConfig",  "LevelsConfig",
    "DamageConfig",   "RoundingNumbers",   "TeamConfig", "HeatConfig",    "SoundsConfig"};

// Compared as a whole list, so order and exact wording both count, including the differing
// endings: three dots, one dot, or "completed".
const std::vector<std::string> kStartupLines = {
    "UpgradesConfig ---> Initialized...",      "PowerupsContainer Initialized...",
    "GameConfig ---> Initialized...",          "WeaponsConfig ---> Initialized...",
    "ShopConfig ---> Initialize(); completed", "LevelsConfig ---> Initialized.",
    "DamageConfig ---> Initialized.",          "RoundingNumbers ---> Initialized.",
    "TeamConfig ---> Initialized...",          "HeatConfig ---> Initialized...",
    "SoundsConfig ---> Initialized.",
};

class ConfigsLoaderTest : public GameTestWorld {
protected:
    // The authored configuration, copied into the throwaway folder so a test can spoil one of them.
    void CopyAuthoredConfigs(const std::string& except = "") {
        // A file that already exists makes copy_file throw, so a test calls this once and writes
        // its own replacement afterwards, under the name it passed as except.
        for (const std::string& name : kConfigNames) {
            if (name != except) {
                std::filesystem::copy_file(kAuthoredAssets / (name + ".json"),
                                           Assets.Root() / (name + ".json"));
            }
        }
    }
};

} // namespace

// Loading is deferred: the call itself fills no slot and logs nothing, and a single frame then
// delivers the whole set.
TEST_F(ConfigsLoaderTest, LoadsTheElevenAssetsInOrderAndInitialisesEach) {
    CopyAuthoredConfigs();
    ConfigsLoader::Initialize();
    EXPECT_EQ(Configs::LevelsConfig, nullptr) << "nothing arrives inside the call";
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Info).empty());

    Frames(1);
    // Equality of the full list also rejects an extra info line, a repeated initialisation or a
    // changed order.
    EXPECT_EQ(Logged.Texts(engine::LogLevel::Info), kStartupLines);
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty());
    EXPECT_NE(Configs::GameConfig, nullptr);
    EXPECT_NE(Configs::ShopConfig, nullptr);
    EXPECT_NE(Configs::TeamConfig, nullptr);
    EXPECT_NE(Configs::HeatConfig, nullptr);
    EXPECT_NE(Configs::DamageConfig, nullptr);
    EXPECT_NE(Configs::WeaponsConfig, nullptr);
    EXPECT_NE(Configs::RoundingNumbers, nullptr);
    EXPECT_NE(Configs::SoundsConfig, nullptr);
    EXPECT_NE(Configs::PowerupsContainer, nullptr);
    EXPECT_NE(Configs::UpgradesConfig, nullptr);
    // An assertion rather than an expectation, because the next line dereferences the slot.
    ASSERT_NE(Configs::LevelsConfig, nullptr);
    EXPECT_NE(Configs::LevelsConfig->GetCurrentLevel(), nullptr) << "Initialize built the lookup";
}

// The file is absent from the folder altogether, so this covers a failed load rather than a failed
// parse.
TEST_F(ConfigsLoaderTest, AMissingAssetLeavesItsSlotEmptyAndNamesIt) {
    CopyAuthoredConfigs("UpgradesConfig");
    ConfigsLoader::Initialize();
    Frames(2);
    EXPECT_EQ(Configs::UpgradesConfig, nullptr);
    EXPECT_TRUE(Logged.ContainsError("UpgradesConfig is not loaded"));
    EXPECT_FALSE(Logged.Contains("UpgradesConfig ---> Initialized..."));
    EXPECT_TRUE(Logged.Contains("SoundsConfig ---> Initialized.")) << "the others still arrive";
    // Get turns an empty slot into a logic_error, so a caller going through it never receives a
    // null configuration.
    EXPECT_THROW(Configs::Get(Configs::UpgradesConfig), std::logic_error);
}

TEST_F(ConfigsLoaderTest, ADuplicateKeyFailsOnlyThatCatalogue) {
    CopyAuthoredConfigs("LevelsConfig");
    // Both entries share one LevelPrefab, which serves as the key; the differing LevelName does
    // not help. Indices in the error start at 0, so the second entry is reported as /Levels/1.
    Assets.Write("LevelsConfig", R"({"Levels": [
        {"LevelName": "One", "LevelPrefab": "Levels/Twin", "LevelState": "Selected"},
        {"LevelName": "Two", "LevelPrefab": "Levels/Twin"}]})");
    ConfigsLoader::Initialize();
    Frames(2);
    EXPECT_TRUE(Logged.ContainsError("/Levels/1/LevelPrefab: the key \"Levels/Twin\" is listed twice"));
    EXPECT_FALSE(Logged.Contains("LevelsConfig ---> Initialized."));
    EXPECT_TRUE(Logged.Contains("DamageConfig ---> Initialized."));
    Frames(3); // the game goes on
}

// A goal as the LevelsConfig file has it, and the error that names it.
struct BadGoalCase {
    // Becomes the last part of the generated test name, so it must be unique and hold only
    // characters GoogleTest accepts there, which rules out spaces.
    const char* Name;
    // Raw JSON spliced in after the LevelState field, which is why a non-empty value starts with
    // its own comma.
    const char* Goal;
    // A fragment looked for in the error log, not necessarily the whole line.
    const char* Error;
    // Whether the LevelsConfig slot is filled in spite of the error.
    bool Loaded;

    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
    // raw bytes of the struct.
    friend void PrintTo(const BadGoalCase& c, std::ostream* os) { *os << c.Name; }
};

class ConfigsLoaderGoalTest : public ConfigsLoaderTest, public ::testing::WithParamInterface<BadGoalCase> {};

// Each error names the file and the goal's field. A goal that is only missing or out of range costs the
// level its win and nothing more; one the reader cannot read at all keeps the catalogue out, as any
// unreadable field does, and the other configurations still arrive.
TEST_P(ConfigsLoaderGoalTest, ABadGoalIsNamedByItsField) {
    const BadGoalCase& c = GetParam();
    CopyAuthoredConfigs("LevelsConfig");
    // The goal text lands between the LevelState value and the closing brackets, so each case
    // differs from a valid one-level catalogue only in its Goal.
    Assets.Write("LevelsConfig", std::string(R"({"Levels": [{"LevelName": "One", "LevelPrefab": "Levels/One",
        "LevelState": "Selected")") + c.Goal +
                                     "}]}");
    ConfigsLoader::Initialize();
    Frames(2);
    EXPECT_TRUE(Logged.ContainsError(c.Error));
    // Stops the test on a mismatch, so the block below never dereferences an empty slot.
    ASSERT_EQ(Configs::LevelsConfig != nullptr, c.Loaded);
    if (c.Loaded) {
        EXPECT_NE(Configs::LevelsConfig->GetLevel("Levels/One"), nullptr);
        EXPECT_TRUE(Logged.Contains("LevelsConfig ---> Initialized."));
    }
    EXPECT_TRUE(Logged.Contains("DamageConfig ---> Initialized."));
}

// The prefix shows which stage objected: "LevelsConfig:" for a goal that was read but is wrong,
// "LevelsConfig.json:" for one the reader rejected. A target of -2 is a readable number and the
// catalogue loads; "lots" is not a number and it does not.
INSTANTIATE_TEST_SUITE_P(
    Goals, ConfigsLoaderGoalTest,
    ::testing::Values(
        BadGoalCase{"Missing", "", "LevelsConfig: /Levels/0/Goal: missing; a level needs a goal", true},
        BadGoalCase{"NegativeTarget", R"(, "Goal": {"Kind": "HeatLevel", "Target": -2})",
                    "LevelsConfig: /Levels/0/Goal/Target: expected a whole number of 1 or more, found -2",
                    true},
        BadGoalCase{
            "UnknownKind", R"(, "Goal": {"Kind": "Fly", "Target": 3})",
            "LevelsConfig.json: /Levels/0/Goal/Kind: expected one of None, HeatLevel, SurviveSeconds, "
            "DestroyPursuers, found \"Fly\"",
            false},
        BadGoalCase{"TargetNotANumber", R"(, "Goal": {"Kind": "HeatLevel", "Target": "lots"})",
                    "LevelsConfig.json: /Levels/0/Goal/Target: expected", false}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Nothing here calls ConfigsLoader::Initialize. The configurations arrive because loading a scene
// triggers the startup hook.
TEST_F(ConfigsLoaderTest, TheStartupHookRunsAfterTheFirstSceneLoads) {
    CopyAuthoredConfigs();
    Assets.Write("Scenes/Boot", R"({"objects": [{"name": "Empty"}]})");
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Boot");
    Frames(3);
    EXPECT_TRUE(Logged.Contains("LevelsConfig ---> Initialized."));
    EXPECT_NE(Configs::LevelsConfig, nullptr);
}
