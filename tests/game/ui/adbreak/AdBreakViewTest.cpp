/*
 * Checks an ad break laid over a paused run: a delay and an action go in through Events::ShowView,
 * and the test steps real time past the delay to see the action run once. The overlay then stays
 * until HideView, with the view below active throughout. A second check calls the controller
 * directly with no data and expects an exception that names the missing type.
 */
#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/FlowViewData.h"
#include "game/ui/ProbeView.h"
#include "game/ui/adbreak/AdBreakViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace game;

namespace {

class AdBreakViewTest : public UiTestWorld {
protected:
    AdBreakViewTest() {
        UseShippedView(View::AdBreak);
        WriteView(View::Pause, R"([{"type": "ProbeView"}])");
    }

    int Actions = 0;
};

// Over a paused run: the action comes after three seconds of real time, the view below stays, and the
// overlay stays until the caller hides it.
TEST_F(AdBreakViewTest, TheActionRunsAfterItsDelayInRealTimeOverTheViewBelow) {
    Events::ShowView(View::Pause);
    engine::Time::SetTimeScale(0.0f);
    Events::ShowView(View::AdBreak, true, AdBreakViewData(3.0f, [this] { ++Actions; }));
    Frames(1);
    EXPECT_TRUE(Events::GetIsViewActive(View::Pause)) << "an overlay keeps the view below";
    EXPECT_TRUE(Events::GetIsViewActive(View::AdBreak));
    // With one frame already run, 2.9 seconds stops just short of the 3.0 delay and the next 0.15
    // passes it, so both an early and a late action fail.
    Seconds(2.9);
    EXPECT_EQ(Actions, 0);
    Seconds(0.15);
    EXPECT_EQ(Actions, 1);
    Seconds(2);
    EXPECT_EQ(Actions, 1);
    EXPECT_TRUE(engine::UiPointer::Find("Views/AdBreak")) << "the view does not hide itself";

    Events::HideView(View::AdBreak);
    Seconds(1.1);
    EXPECT_FALSE(engine::UiPointer::Find("Views/AdBreak")) << "it leaves on real time";
    EXPECT_TRUE(Events::GetIsViewActive(View::Pause));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdBreakViewTest, AShowingWithoutItsArgumentsIsRefusedByName) {
    auto* controller = &Create("Probe").AddComponent<AdBreakViewController>();
    // An exception of another type gets past this catch and fails the test as well.
    try {
        controller->Show(std::any{});
        FAIL() << "expected a refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("AdBreakViewData"), std::string::npos) << e.what();
    }
}

} // namespace
