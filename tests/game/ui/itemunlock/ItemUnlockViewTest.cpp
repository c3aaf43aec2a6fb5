/*
 * Checks that the unlock view enters while the game is paused and is gone a little over a second
 * after another view replaces it. The hub's list is not cleared in between, so the two comparisons
 * show that the test's own ShowView calls are the only ones recorded.
 */
#include "game/core/ConfigSamples.h"
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"
#include "game/ui/itemunlock/ItemUnlockViewData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;

namespace {

class ItemUnlockViewTest : public UiTestWorld {
protected:
    ItemUnlockViewTest() {
        UseShippedView(View::CarUnlock);
        WriteView(View::Home, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
    }

    // Null once the view is switched off. The function shares its name with the View enum, but a
    // name before :: is looked up without regard to functions, so View::CarUnlock still means the
    // enum.
    static engine::GameObject* View() { return engine::UiPointer::Find("Views/CarUnlock"); }

    HubSpy Hub;
};

// It only animates: in on real time (a paused game too), out when another view replaces it, and it
// asks nothing of the hub on the way.
TEST_F(ItemUnlockViewTest, ItAnimatesInAndOutAndAsksForNothing) {
    const Item car = samples::Vehicle("Vehicles/Viper", ItemState::Unlocked);
    engine::Time::SetTimeScale(0.0f);
    Events::ShowView(View::CarUnlock, false, ItemUnlockViewData(car));
    Frames(3);
    Seconds(1.1);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->GetComponent<engine::CanvasGroup>()->Alpha, 1.0f);
    EXPECT_EQ(Hub.Calls, std::vector<std::string>{"ShowView CarUnlock"});

    Events::ShowView(View::Home);
    Seconds(1.1);
    EXPECT_EQ(View(), nullptr) << "gone at the end of its leave animation";
    EXPECT_EQ(Hub.Calls, (std::vector<std::string>{"ShowView CarUnlock", "ShowView Home"}));
}

} // namespace
