/*
 * Opens the game scene with different level requests and checks the level selected, the names of
 * the patches laid and whether a run starts. A valid request is followed until several patches are
 * down; an unknown one must log the level names, ask the application to quit and leave no player.
 */
#include "GameSceneWorld.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelData.h"
#include "game/data/LevelsConfig.h"
#include "game/world/PatchController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace {

class RunStartTest : public GameSceneWorld {
protected:
    // More than one patch means that laying has gone on past the first. Patches() is tested before
    // use because it is null until the scene has loaded.
    void RunUntilDriving() {
        for (int frame = 0; frame < 600 && !(Player() && Patches() && Patches()->PatchCount() > 1); ++frame) {
            Frames(1);
        }
    }
};

} // namespace

// Started in the game scene, a run starts at once on the selected level or on the one asked for, and
// every patch laid is that level's.
TEST_F(RunStartTest, ARunStartsAtOnceOnTheLevelAskedFor) {
    struct Case {
        std::string Asked, Patch, Selected;
    };
    // No request falls back to the selected level; a short name and a full key are both accepted.
    const std::vector<Case> cases = {
        {"", "Patch Downtown", "Levels/Downtown"},
        {"Canyon", "Patch Canyon", "Levels/Canyon"},
        {"Levels/Frostline", "Patch Frostline", "Levels/Frostline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("asked for \"" + c.Asked + "\"");
        Open(5, c.Asked);
        RunUntilDriving();
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(game::Events::GetGameState(), game::GameState::Start);
        EXPECT_EQ(game::Configs::Get(game::Configs::LevelsConfig).GetCurrentLevel()->BaseKey(), c.Selected);
        Seconds(20.0); // past the first patch's front edge
        ASSERT_GE(Patches()->PatchCount(), 3);
        for (const engine::GameObject* patch : Patches()->Patches()) {
            EXPECT_EQ(patch->Name(), c.Patch);
        }
    }
}

TEST_F(RunStartTest, AnUnknownLevelIsNamedWithTheLevelsThereAreAndNoRunStarts) {
    Open(5, "Atlantis");
    Frames(60);
    EXPECT_TRUE(
        Logged.Contains("RunStarter: there is no level \"Atlantis\"; the levels are Downtown, Canyon, "
                        "Frostline"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request is static state that outlives this world, so it is cleared for the tests that
    // follow.
    engine::Application::ClearQuitRequest();
    EXPECT_EQ(Player(), nullptr);
}
