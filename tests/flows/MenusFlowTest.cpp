/*
 * Walks through the menus by clicking buttons by their path in the view tree, and checks after
 * each step which view is active and what the click changed. The steps form one chain: each click
 * needs the view that the previous one opened, so their order matters. Sound is muted before the
 * visit to the credits and checked again after it.
 */
#include "GameSceneWorld.h"

#include "game/core/Events.h"
#include "game/data/Prefs.h"
#include "support/RecordingAddressOpener.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::Events;
using game::View;

namespace {

// The real game scene and views: from a paused run home, then through the settings and the credits and
// back, by clicking the real buttons.
class MenusFlowTest : public GameSceneWorld {
protected:
    // Takes a path below UI/Views, then runs frames until the view change has settled. A failed
    // ASSERT here leaves only this helper, so the test itself goes on to its next check.
    void Click(const std::string& path) {
        ASSERT_TRUE(engine::UiPointer::Click("UI/Views/" + path)) << path;
        Frames(3); // a view's first showing loads its template
        Seconds(1.1);
    }
};

TEST_F(MenusFlowTest, FromAPausedRunHomeAndThroughTheSettingsAndCreditsAndBack) {
    Open(7);
    // HasSubscribers comes first so that the view query is not made before there is anyone to
    // answer it.
    for (int frame = 0;
         frame < 600 && !(Events::OnGetIsViewActive.HasSubscribers() && Events::GetIsViewActive(View::HUD));
         ++frame) {
        Frames(1);
    }
    Seconds(1.5);
    Click("HUD/PauseButton");
    Click("Pause/Home");
    ASSERT_TRUE(Events::GetIsViewActive(View::Home));
    EXPECT_EQ(
        engine::UiPointer::Find("UI/Views/Home/Stats/Coins/Value")->GetComponent<engine::Text>()->Content,
        std::to_string(Events::GetValue(game::Value::Coin)));

    Click("Home/Settings");
    ASSERT_TRUE(Events::GetIsViewActive(View::Settings));
    auto& audio = TheWorld->Service<engine::AudioDevice>();
    Click("Settings/Card/Sound");
    EXPECT_EQ(audio.MasterVolume(), 0.0f);
    // The default of -1 tells a stored volume of 0 from one that was never stored.
    EXPECT_EQ(game::Prefs::GetFloat("Volume", -1.0f), 0.0f);

    Click("Settings/Card/Credits");
    ASSERT_TRUE(Events::GetIsViewActive(View::Credits));
    const engine::GameObject* cards = engine::UiPointer::Find("UI/Views/Credits/Members/Content");
    ASSERT_TRUE(cards);
    EXPECT_GE(cards->GetTransform().Children().size(), 10u) << "a card per library and font";
    // Must exist before the click below, whose address it records.
    RecordingAddressOpener browser;
    Click("Credits/Members/Content/SDL2");
    EXPECT_EQ(browser.Opened, (std::vector<std::string>{"https://www.libsdl.org/"}));

    Click("Credits/Return");
    ASSERT_TRUE(Events::GetIsViewActive(View::Settings));
    EXPECT_TRUE(engine::UiPointer::Find("UI/Views/Settings/Card/Sound/Mute")) << "still muted";
    Click("Settings/Card/Sound");
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    Click("Settings/Return");
    EXPECT_TRUE(Events::GetIsViewActive(View::Home));
    EXPECT_FALSE(engine::UiPointer::Find("UI/Views/Credits")) << "the credits' cards went with the view";
}

} // namespace
