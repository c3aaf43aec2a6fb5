/*
 * Checks the HUD that can be put up for development without a game running behind it.
 * ShowDevelopmentHud places it under "DevelopmentUi", answers its questions with sample values and
 * logs the events its controls raise, so the tests work the controls by path and read the log and
 * the texts.
 */
#include "game/core/GameTestWorld.h"

#include "game/core/Events.h"
#include "game/ui/DevelopmentHud.h"
#include "game/ui/UiTypes.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiPointer.h"

using namespace game;

namespace {

class DevelopmentHudTest : public GameTestWorld {
protected:
    DevelopmentHudTest() {
        engine::RegisterUiComponents();
        RegisterUiTypes();
        // The real assets are used, so the widget paths in the tests must match the shipped HUD.
        engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    }
};

TEST_F(DevelopmentHudTest, ShowsTheHudWithSampleValuesAndReportsWhatItsControlsRaise) {
    ShowDevelopmentHud(*TheWorld);
    Frames(2);
    ASSERT_TRUE(Events::GetIsViewActive(View::HUD));
    auto* money = engine::UiPointer::Find("DevelopmentUi/Views/HUD/Money");
    // The pointer is used again after the kill, so a missing widget has to end the test here.
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::Text>()->Content, "$1250");
    Seconds(1.0);

    // Press and release are sent apart because the button reports both, as true and then false;
    // the pause button needs only a whole click.
    engine::UiPointer::Press("DevelopmentUi/Views/HUD/RightButton");
    engine::UiPointer::Release("DevelopmentUi/Views/HUD/RightButton");
    engine::UiPointer::Click("DevelopmentUi/Views/HUD/PauseButton");
    EXPECT_TRUE(Logged.Contains("Development HUD: RightButtonDown(true)"));
    EXPECT_TRUE(Logged.Contains("Development HUD: RightButtonDown(false)"));
    EXPECT_TRUE(Logged.Contains("Development HUD: GamePause"));

    // Its questions are answered too: a kill pops the money to the sample score.
    Events::UpdateKillCount(1);
    Seconds(0.5);
    EXPECT_EQ(money->GetComponent<engine::Text>()->Content, "$1250");
}

TEST_F(DevelopmentHudTest, OutlivesTheSceneItWasCalledBefore) {
    ShowDevelopmentHud(*TheWorld);
    // The scene is asked for after the HUD is up, and the four frames let the load run, so a HUD
    // tied to the old scene would be gone by the checks.
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Sandbox");
    Frames(4);
    EXPECT_TRUE(Events::GetIsViewActive(View::HUD));
    EXPECT_NE(engine::UiPointer::Find("DevelopmentUi/Views/HUD"), nullptr);
}

} // namespace
