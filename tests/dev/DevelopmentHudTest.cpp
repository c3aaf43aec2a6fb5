/*
 * Shows the development HUD in a test world without the real game behind it, then works its
 * controls through UiPointer by their object paths. What the controls raise is read back from the
 * debug log, and the values on screen from the Text components. The second test loads a scene
 * after the HUD is up and expects the HUD to remain.
 */
#include "game/core/GameTestWorld.h"

#include "dev/DevelopmentHud.h"
#include "dev/DevelopmentTypes.h"

#include "game/core/Events.h"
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
    // The HUD is built from registered component types and asset files, so both registrations and
    // the asset root must be in place before a test calls ShowDevelopmentHud.
    DevelopmentHudTest() {
        engine::RegisterUiComponents();
        RegisterUiTypes();
        engine::AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    }
};

TEST_F(DevelopmentHudTest, ShowsTheHudWithSampleValuesAndReportsWhatItsControlsRaise) {
    dev::ShowDevelopmentHud(*TheWorld);
    Frames(2);
    ASSERT_TRUE(Events::GetIsViewActive(View::HUD));
    auto* money = engine::UiPointer::Find("DevelopmentUi/Views/HUD/Money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::Text>()->Content, "$1250");
    Seconds(1.0);

    // Press and release are separate steps because each raises its own event, with true and then
    // false. The whole debug list is compared, so an extra debug line fails too.
    engine::UiPointer::Press("DevelopmentUi/Views/HUD/RightButton");
    engine::UiPointer::Release("DevelopmentUi/Views/HUD/RightButton");
    engine::UiPointer::Click("DevelopmentUi/Views/HUD/PauseButton");
    // For developers only: at debug level, which the console leaves out.
    EXPECT_EQ(
        Logged.Texts(engine::LogLevel::Debug),
        (std::vector<std::string>{"Development HUD: RightButtonDown(true)",
                                  "Development HUD: RightButtonDown(false)", "Development HUD: GamePause"}));

    // Its questions are answered too: a kill pops the money to the sample score.
    Events::UpdateKillCount(1);
    Seconds(0.5);
    EXPECT_EQ(money->GetComponent<engine::Text>()->Content, "$1250");
}

TEST_F(DevelopmentHudTest, OutlivesTheSceneItWasCalledBefore) {
    dev::ShowDevelopmentHud(*TheWorld);
    TheWorld->Service<engine::SceneManager>().LoadSceneAsync("Sandbox");
    Frames(4);
    EXPECT_TRUE(Events::GetIsViewActive(View::HUD));
    EXPECT_NE(engine::UiPointer::Find("DevelopmentUi/Views/HUD"), nullptr);
}

} // namespace
