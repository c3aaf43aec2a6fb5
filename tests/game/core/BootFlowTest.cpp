/*
 * Boots the game from its authored first scene and follows start-up through consent, splash and
 * game scene until a level with a vehicle stands in the world. The fixture fills an asset folder
 * before a test loads the scene; frames then run until the hub spy or the world shows the next
 * step. The level, patch and vehicle assets can be written only after the configurations have
 * loaded, because their paths come from there.
 */
#include "game/core/GameTestWorld.h"
#include "game/core/HubSpy.h"

#include "game/core/FlowViewData.h"
#include "game/core/GameController.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelsController.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/Prefs.h"
#include "game/data/ShopConfig.h"

#include "engine/EngineTypes.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/UiPointer.h"

#include <filesystem>

using namespace game;

namespace {

const std::filesystem::path kAuthoredAssets = std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets";

// The real first scene, configuration and start-up views on an empty preference store; the game scene
// is a stand-in holding the level loader, and levels and vehicles are stand-ins at the paths the
// configuration names.
class BootFlowTest : public GameTestWorld {
protected:
    BootFlowTest() {
        engine::RegisterEngineTypes(); // the views' widgets
        // The folder must exist first, since copy_file creates no parent directories. It also
        // throws if the target is already there, so the asset root has to start without these
        // files.
        std::filesystem::create_directories(Assets.Root() / "Scenes");
        std::filesystem::copy_file(kAuthoredAssets / "Scenes" / "Boot.json",
                                   Assets.Root() / "Scenes" / "Boot.json");
        for (const auto& entry : std::filesystem::directory_iterator(kAuthoredAssets)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::filesystem::copy_file(entry.path(), Assets.Root() / entry.path().filename());
            }
        }
        std::filesystem::copy(kAuthoredAssets / "Sounds", Assets.Root() / "Sounds",
                              std::filesystem::copy_options::recursive); // the consent view's click
        Assets.Write("Scenes/Game", R"({"objects": [
            {"name": "Levels", "components": [{"type": "LevelsController"}]},
            {"name": "Scores", "components": [{"type": "ScoresController"}]}]})");
    }

    // Stand-in templates for what the configuration names: a level with a spawn point, its patch and
    // the selected vehicle.
    void WriteStandIns() {
        // Reads the paths from the loaded configurations, so it must run after start-up has set
        // them and before the splash brings in the game scene.
        const LevelData* level = Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
        ASSERT_NE(level, nullptr);
        Assets.Write(level->BaseKey(),
                     R"({"name": "Level", "components": [{"type": "LevelInfo", "SpawnPoint": "Spawn"}],
                                        "children": [{"name": "Spawn"}]})");
        Assets.Write(level->PatchPrefab.ResourcePath, R"({"name": "Patch"})");
        const Item* vehicle = Configs::Get(Configs::ShopConfig).GetLastSelectedItem();
        ASSERT_NE(vehicle, nullptr);
        Assets.Write(vehicle->Key(), R"({"name": "Vehicle"})");
    }

    // Checks the condition before each frame, so one that already holds runs no frame. Running out
    // of frames is not reported here; callers assert the awaited result themselves.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 30) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
        }
    }

    HubSpy Spy;
};

} // namespace

TEST_F(BootFlowTest, AFirstStartAsksForConsentThenLoadsTheGameBehindTheSplash) {
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Boot");
    RunUntil([&] { return Spy.Saw("ShowView GDPR"); });
    ASSERT_EQ(Spy.Calls, (std::vector<std::string>{"ShowView GDPR"})) << "consent comes before anything else";
    // The spy records the request to show the view; the view itself may become active some frames
    // later, hence a second wait.
    RunUntil([] { return Events::GetIsViewActive(View::GDPR); });
    ASSERT_TRUE(Events::GetIsViewActive(View::GDPR)) << "the first scene's view manager shows it";
    GameController* controller = TheWorld->FindObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    RunUntil([] { return Configs::SoundsConfig != nullptr; });
    for (const char* line : {"UpgradesConfig ---> Initialized...", "LevelsConfig ---> Initialized.",
                             "ShopConfig ---> Initialize(); completed", "SoundsConfig ---> Initialized."}) {
        EXPECT_TRUE(Logged.Contains(line)) << line;
    }

    Seconds(1.1); // the consent view's enter animation
    ASSERT_TRUE(engine::UiPointer::Click("UI/Views/GDPR/Card/Answers/Accept"));
    EXPECT_EQ(Store.GetString("Consent", ""), "1");
    // No frame is run between the click and this check, so the whole chain from click sound to
    // splash request has to happen inside the click.
    EXPECT_EQ(Spy.Calls, (std::vector<std::string>{"ShowView GDPR", "PlayAudio GenericUiClick",
                                                   "HideView GDPR", "InitAds", "ShowView Splash"}));
    auto* splash = Spy.LastArgs<SplashData>(View::Splash);
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->SceneName, "Game");

    // The splash loads the game scene behind its bar and calls back once the scene is in.
    WriteStandIns();
    // Emptied so that the next recorded call can only come from the splash finishing.
    Spy.Calls.clear();
    int frames = 0;
    // The counter goes up at each check, and check n comes after n - 1 frames, so 179 means at
    // least 178 frames have run. The limit of 400 replaces the default 30, which would end long
    // before three seconds of loading bar.
    RunUntil([&] { return ++frames, !Spy.Calls.empty(); }, 400);
    EXPECT_GE(frames, 179) << "the bar takes its three seconds";
    EXPECT_EQ(Spy.Calls, (std::vector<std::string>{"LoadCurrentLevel", "ShowView Home", "InitAds"}));
    EXPECT_NE(TheWorld->FindScene("Game"), nullptr);
    EXPECT_EQ(TheWorld->FindScene("Boot"), nullptr);
    EXPECT_EQ(TheWorld->FindObjectOfType<GameController>(), controller) << "the controller survives the load";

    auto* levels = TheWorld->FindObjectOfType<LevelsController>();
    ASSERT_NE(levels, nullptr);
    RunUntil([&] { return levels->CurrentLevel() && levels->CurrentLevel()->Player(); });
    ASSERT_NE(levels->CurrentLevel(), nullptr);
    const LevelData& current = *Configs::LevelsConfig->GetCurrentLevel();
    // Compares addresses: the controller must point at the configuration's own entry, not at a
    // copy.
    EXPECT_EQ(levels->CurrentLevelData(), &current);
    EXPECT_TRUE(Logged.Contains("Level: " + current.BaseKey()));
    EXPECT_TRUE(Spy.Saw("SpawnPatch " + current.PatchPrefab.ResourcePath + " at (0, 0, 0)"));
    ASSERT_NE(levels->CurrentLevel()->Player(), nullptr);
    EXPECT_EQ(levels->CurrentLevel()->Player()->Name(), "Vehicle");
    EXPECT_EQ(Events::GetGameState(), GameState::None);
    // The streamed front() is evaluated only when the check fails, which means the list has an
    // entry to show.
    EXPECT_TRUE(Logged.Texts(engine::LogLevel::Error).empty())
        << Logged.Texts(engine::LogLevel::Error).front();
}

TEST_F(BootFlowTest, ALaterStartGoesStraightToTheSplash) {
    // Zero is stored on purpose: having an answer is what skips the consent view, not which answer
    // it is.
    Prefs::SetInt("Consent", 0);
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Boot");
    RunUntil([&] { return !Spy.Calls.empty(); });
    EXPECT_EQ(Spy.Calls, (std::vector<std::string>{"ShowView Splash"}));
}
