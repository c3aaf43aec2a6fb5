#include "game/ui/UiTestWorld.h"

#include "game/core/Events.h"
#include "game/core/HubSpy.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

// The real win template (with its leaderboard) over stand-ins for the views it leads to, a run's
// score and a stored best score to show, writing down what it asks of the game flow.
class WinViewTest : public UiTestWorld {
protected:
    WinViewTest() {
        UseShippedView(View::Win);
        UseShippedTemplate("Leaderboard/Entry");
        UseShippedTemplate("Leaderboard/RivalNames");
        for (View next : {View::Settings, View::Home}) {
            WriteView(next, R"([{"type": "RectTransform"}, {"type": "ProbeView"}])");
        }
        Listen(true);
    }
    ~WinViewTest() override { Listen(false); }

    void ShowWin() {
        Events::ShowView(View::Win);
        Frames(3);
        Seconds(1.1);
        Hub.Calls.clear();
    }
    static std::string ScoreText() {
        return engine::UiPointer::Find("Views/Win/Score/Value")->GetComponent<engine::Text>()->Content;
    }
    static bool Click(const std::string& button) { return engine::UiPointer::Click("Views/Win/" + button); }

    int RunScore = 4321;
    HubSpy Hub;

private:
    int Scores() { return RunScore; }
    int Stored(Value) { return 1000; }
    void Restart() { Hub.Calls.push_back("GameRestart"); }
    void Listen(bool add) {
        Events::OnGetScores.SetSubscribed({this, &WinViewTest::Scores}, add);
        Events::OnGetValue.SetSubscribed({this, &WinViewTest::Stored}, add);
        const Delegate<void()> restart(this, &WinViewTest::Restart);
        Events::OnGameRestart = add ? Events::OnGameRestart + restart : Events::OnGameRestart - restart;
    }
};

TEST_F(WinViewTest, ItShowsTheRunsScoreAfreshAtEveryShowing) {
    ShowWin();
    EXPECT_EQ(ScoreText(), "Scores : 4321");
    Events::ShowView(View::Home);
    Seconds(1.1);
    RunScore = 0;
    ShowWin();
    EXPECT_EQ(ScoreText(), "Scores : 0");
}

// Paused or not: the view animates on real time.
TEST_F(WinViewTest, ItComesUpWithItsLeaderboardWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    ShowWin();
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NE(engine::UiPointer::Find("Views/Win/Leaderboard/Rows/Entry"), nullptr);
    ASSERT_TRUE(Click("Restart")) << "interactable after its real-time animation";
}

struct ButtonCase {
    const char* Button;
    std::vector<std::string> Calls;
};

class WinButtonTest : public WinViewTest, public ::testing::WithParamInterface<ButtonCase> {};

// No sound of its own; a second click while the view leaves (or the level reloads) asks for nothing.
TEST_P(WinButtonTest, EachButtonLeadsOnOnce) {
    ShowWin();
    ASSERT_TRUE(Click(GetParam().Button));
    ASSERT_TRUE(Click(GetParam().Button));
    EXPECT_EQ(Hub.Calls, GetParam().Calls);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WinButtonTest,
                         ::testing::Values(ButtonCase{"Restart", {"GameRestart"}},
                                           ButtonCase{"Settings", {"ShowView Settings"}},
                                           ButtonCase{"Home", {"ShowView Home"}}),
                         [](const auto& param) { return std::string(param.param.Button); });

TEST_F(WinViewTest, AfterARestartTheNextWinsButtonsWorkAgain) {
    ShowWin();
    ASSERT_TRUE(Click("Restart"));
    Events::ShowView(View::Home); // the restarted run has replaced it
    Seconds(1.1);
    ShowWin();
    ASSERT_TRUE(Click("Restart"));
    EXPECT_EQ(Hub.Calls, std::vector<std::string>{"GameRestart"});
}

} // namespace
