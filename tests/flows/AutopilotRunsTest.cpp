/*
 * Plays whole runs with the autopilot in charge and checks what it does once a run ends. The tests
 * wait for it to drive, then wreck the car through damage events or let it win, and wait for it to
 * drive again. Every wait is counted in simulated time and has a limit, so a stuck autopilot fails
 * the test instead of hanging it.
 */
#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using game::Events;
using game::GameState;
using game::View;

// How the autopilot answers the end of a run in the real game scene: as a player on the continue view,
// then on the results or win view, would.
class AutopilotRunsTest : public GameSceneWorld {
protected:
    // Checks the condition before each quarter-second step and once more at the end, so success on
    // the last step still counts. A state shorter than a step can be missed.
    template <class Done> bool WaitFor(Done done, double seconds) {
        for (double waited = 0.0; waited < seconds && !done(); waited += 0.25) {
            Seconds(0.25);
        }
        return done();
    }
    static GameState State() {
        // With no subscriber there is nobody to answer the query, so report None; this lets the
        // waits poll at moments when no game state is available.
        return Events::OnGetGameState.HasSubscribers() ? Events::GetGameState() : GameState::None;
    }
    bool Driving() const {
        return State() == GameState::Start && Player() && Events::GetIsViewActive(View::HUD);
    }
    void Wreck() {
        // Deals 25 per frame, only while the run is in Start, for at most 600 frames. A failed
        // assertion here leaves this helper but not the calling test.
        for (int frame = 0; frame < 600 && Events::GetGameState() != GameState::Over; ++frame) {
            if (Events::GetGameState() == GameState::Start) {
                Events::DealDamage(25.0f);
            }
            Frames(1);
        }
        ASSERT_EQ(Events::GetGameState(), GameState::Over);
    }
    // The autopilot is at the wheel: the car gets somewhere in the next seconds.
    void ExpectItDrives() {
        const engine::Vector3 from = Player()->Position();
        Seconds(8.0);
        // Straight-line distance, so circling on the spot does not pass: 60 units in 8 s means at
        // least 7.5 per second made good.
        EXPECT_GT(glm::distance(Player()->Position(), from), 60.0f);
    }
};

TEST_F(AutopilotRunsTest, ItContinuesAfterTheFirstWreckAndStartsAgainAfterTheSecond) {
    Open(7);
    ASSERT_TRUE(WaitFor([this] { return Driving(); }, 30.0));
    Seconds(2.0);
    Events::UpdateKillCount(4);

    Wreck();
    // The wreck left the state at Over, so Driving cannot be true until the autopilot has
    // continued.
    ASSERT_TRUE(WaitFor([this] { return Driving(); }, app::Autopilot::kContinueDelay + 2.0));
    // Four kills at 10 points each give 40; pursuers that die during the run can add more.
    EXPECT_GE(Events::GetScores(), 40) << "a continue keeps the run";
    ExpectItDrives();

    Wreck();
    ASSERT_TRUE(WaitFor([] { return Events::GetIsViewActive(View::Lose); }, 5.0));
    ASSERT_TRUE(WaitFor([this] { return Driving(); }, app::Autopilot::kRestartDelay + 10.0));
    EXPECT_EQ(Events::GetScores(), 0) << "a restart is a fresh run";
    ExpectItDrives();

    // The fresh run has its own continue again.
    Wreck();
    ASSERT_TRUE(WaitFor([] { return Events::GetIsViewActive(View::Continue); }, 5.0));
    EXPECT_TRUE(WaitFor([this] { return Driving(); }, app::Autopilot::kContinueDelay + 2.0));
}

TEST_F(AutopilotRunsTest, AfterAWinItPlaysTheLevelTheWinSelected) {
    Open(5, "Downtown");
    ASSERT_TRUE(WaitFor([this] { return Driving(); }, 30.0));
    // The win has to come from the autopilot's own driving, hence the long limit of 400 simulated
    // seconds.
    ASSERT_TRUE(WaitFor([] { return State() == GameState::Completed; }, 400.0));
    ASSERT_TRUE(WaitFor([this] { return Driving(); }, app::Autopilot::kRestartDelay + 10.0));
    EXPECT_EQ(game::Configs::Get(game::Configs::LevelsConfig).GetCurrentLevel()->BaseKey(), "Levels/Canyon");
    ExpectItDrives();
}

} // namespace
