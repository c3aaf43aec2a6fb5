/*
 * Pauses and resumes a run by button and by key, and compares game state, time scale, active views
 * and the car's position before and after. Drive must come first in each test: it opens the world,
 * waits for the run and creates the key input that Tap uses. Seconds keeps stepping frames while
 * the game's own clock stands still, which is how a frozen run can be observed.
 */
#include "GameSceneWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using game::Events;
using game::GameState;
using game::View;

namespace {

// A run in the real game scene, paused and resumed through the real HUD and pause view.
class PauseFlowTest : public GameSceneWorld {
protected:
    // Waits for both the car and the HUD, for at most 600 frames, since the scene load takes an
    // unknown number of them.
    void Drive() {
        Open(11);
        for (int frame = 0; frame < 600 && !(Player() && Events::GetIsViewActive(View::HUD)); ++frame) {
            Frames(1);
        }
        ASSERT_TRUE(Player());
        Seconds(1.5); // the HUD's enter animation
        // Bound to the input system of the world that Open has just made, so it cannot be created
        // any earlier.
        m_keys = std::make_unique<engine::ScriptedInput>(TheWorld->Service<engine::InputSystem>());
    }
    void Pause() {
        ASSERT_TRUE(engine::UiPointer::Click("UI/Views/HUD/PauseButton"));
        Frames(3); // the pause template arrives
        Seconds(1.1);
        ASSERT_TRUE(Events::GetIsViewActive(View::Pause));
    }
    // The press is set for the frame after the current one and the frames are then run past it: at
    // frame 100 it is due at 101.
    void Tap(engine::Key key) {
        m_keys->Tap(key, TheWorld->GetClock().FrameCount + 1);
        Frames(3);
    }
    static int Count(const HubSpy& spy, const std::string& call) {
        return static_cast<int>(std::count(spy.Calls.begin(), spy.Calls.end(), call));
    }

private:
    std::unique_ptr<engine::ScriptedInput> m_keys;
};

TEST_F(PauseFlowTest, APausedRunStandsStillAndResumesWhereItWas) {
    Drive();
    Pause();
    EXPECT_EQ(Events::GetGameState(), GameState::Pause);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Taken once the pause is complete; the exact comparisons below would fail on a single frame
    // of game time.
    const double gameTime = engine::Time::SinceStart();
    const engine::Vector3 car = Player()->Position();
    Seconds(2.0);
    EXPECT_EQ(engine::Time::SinceStart(), gameTime) << "game time is frozen";
    EXPECT_EQ(Player()->Position(), car);

    ASSERT_TRUE(engine::UiPointer::Click("UI/Views/Pause/Resume"));
    // Checked with no frame in between, so the click itself has to restore the time scale, the
    // state and the views.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_TRUE(Events::GetIsViewActive(View::HUD));
    EXPECT_FALSE(Events::GetIsViewActive(View::Pause));
    Seconds(1.0);
    // Measured from the value taken during the pause, so a jump to catch up the two paused seconds
    // would fail too.
    EXPECT_NEAR(engine::Time::SinceStart() - gameTime, 1.0, 0.05) << "and runs again";
    EXPECT_NE(Player()->Position(), car);
}

// P pauses and P resumes; Escape from the pause is back to the run, never the HUD's "lose the run".
TEST_F(PauseFlowTest, ThePauseKeyTogglesAndTheBackKeyResumes) {
    Drive();
    Tap(engine::Key::P);
    Seconds(1.1);
    ASSERT_EQ(Events::GetGameState(), GameState::Pause);
    Tap(engine::Key::P);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(1.1);

    // A second pause, this time to be left with Escape.
    Tap(engine::Key::P);
    Seconds(1.1);
    ASSERT_EQ(Events::GetGameState(), GameState::Pause);
    Tap(engine::Key::Escape);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_TRUE(Events::GetIsViewActive(View::HUD));
    EXPECT_FALSE(Events::GetIsViewActive(View::Lose));
    EXPECT_FALSE(Events::GetIsViewActive(View::Continue));
}

TEST_F(PauseFlowTest, GoingHomeFromThePauseReloadsTheLevelExactlyOnce) {
    Drive();
    Pause();
    // Created after the run has started and paused, so the counts hold only calls made on the way
    // home.
    HubSpy spy;
    ASSERT_TRUE(engine::UiPointer::Click("UI/Views/Pause/Home"));
    // The result is not asserted: the counts below must hold whether or not this press lands.
    engine::UiPointer::Click("UI/Views/Pause/Home"); // a second press while the view leaves
    Frames(5);
    EXPECT_EQ(Count(spy, "UnloadLevel"), 1);
    EXPECT_EQ(Count(spy, "LoadCurrentLevel"), 1);
    EXPECT_EQ(Count(spy, "ShowView Home"), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(1.1);
    EXPECT_TRUE(Events::GetIsViewActive(View::Home));
    EXPECT_TRUE(engine::UiPointer::Find("UI/Views/Home/TapToStart"));
}

} // namespace
