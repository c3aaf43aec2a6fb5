#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/ShopConfig.h"
#include "game/enemies/HeatController.h"
#include "game/ui/continue/ContinueViewRefs.h"
#include "game/ui/lose/LoseViewRefs.h"
#include "game/vehicle/VehicleStatesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include <string>

using game::Events;
using game::GameState;
using game::ItemState;
using game::Value;
using game::View;

namespace {

// A run in the real game scene taken to its end through the real continue and results views: the
// autopilot drives until the player takes over the buttons; kills are reported as wrecked pursuers
// report them, and the wreck comes from damage as shells deal it.
class EndOfRunFlowTest : public GameSceneWorld {
protected:
    void StartDriving() {
        Open(5);
        WaitFor([this] { return Player() && Events::GetIsViewActive(View::HUD); });
        ASSERT_NE(Player(), nullptr);
        Pilot()->GetGameObject().SetActive(false); // the player answers the end of the run now
    }
    template <class Done> void WaitFor(Done done, double seconds = 30.0) {
        for (double waited = 0.0; waited < seconds && !done(); waited += 0.25) {
            Seconds(0.25);
        }
        ASSERT_TRUE(done());
    }
    // Shells until the car is wrecked, then the view that the flow brings up, animated in.
    void Wreck(View expected) {
        for (int frame = 0; frame < 600 && Events::GetGameState() != GameState::Over; ++frame) {
            if (Events::GetGameState() == GameState::Start) {
                Events::DealDamage(25.0f);
            }
            Frames(1);
        }
        ASSERT_EQ(Events::GetGameState(), GameState::Over);
        WaitFor([expected] { return Events::GetIsViewActive(expected); });
        Seconds(1.2);
    }
    void Click(const std::string& path) { ASSERT_TRUE(engine::UiPointer::Click("UI/Views/" + path)) << path; }
    ItemState StateOf(const std::string& key) const {
        return game::Configs::Get(game::Configs::ShopConfig).GetItem(key)->GetItemState();
    }
    int LivePursuers() const {
        int live = 0;
        if (auto* heat = TheWorld->FindObjectOfType<game::HeatController>()) {
            for (const auto& pursuer : heat->SpawnedEnemies()) {
                live += pursuer ? 1 : 0;
            }
        }
        return live;
    }
    game::VehicleState CarState() const {
        const auto* states = TheWorld->FindObjectOfType<game::VehicleStatesController>();
        return states ? states->State() : game::VehicleState::Idle;
    }
    // The player's car comes from the vehicle's template (its root is named after it).
    bool DrivesVehicle(const std::string& key) const {
        const std::string name = key.substr(key.find('/') + 1);
        for (const engine::Transform* at = Player(); at; at = at->Parent()) {
            if (at->GetGameObject().Name().find(name) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    template <class Refs> Refs& ViewRefs() const { return *TheWorld->FindObjectOfType<Refs>(); }
};

TEST_F(EndOfRunFlowTest, AWreckOffersOneContinueThenTheResultsWhichRestartOrGoHome) {
    StartDriving();
    WaitFor([this] { return LivePursuers() > 0; });
    Events::UpdateKillCount(12);
    Wreck(View::Continue);

    // The first wreck: the offer, with the run's figures; its coins are stored, its score is not yet.
    auto& offer = ViewRefs<game::ContinueViewRefs>();
    const int firstKills = std::stoi(offer.EnemyKillText->Content); // rammers that died count too
    ASSERT_GE(firstKills, 12);
    EXPECT_EQ(offer.EnemyKillText->Content, std::to_string(firstKills));
    EXPECT_EQ(offer.ScoresText->Content, std::to_string(10 * firstKills));
    EXPECT_EQ(offer.BestScoreText->Content, "0");
    const int firstCoins = 5 * firstKills;
    EXPECT_EQ(Events::GetValue(Value::Coin), firstCoins);
    EXPECT_EQ(Events::GetValue(Value::BestScore), 0);
    EXPECT_EQ(CarState(), game::VehicleState::Totalled);

    // A watched ad continues the same run: the car is whole and drives again, the pursuers are gone.
    Click("Continue/ContinueButton");
    Frames(2);
    EXPECT_EQ(Events::GetGameState(), GameState::Start);
    EXPECT_TRUE(Events::GetIsViewActive(View::HUD));
    EXPECT_FALSE(Events::GetIsViewActive(View::Continue));
    EXPECT_FLOAT_EQ(Events::GetPlayerHealth(), 100.0f);
    EXPECT_EQ(CarState(), game::VehicleState::Running);
    EXPECT_EQ(LivePursuers(), 0);
    EXPECT_GE(Events::GetScores(), 10 * firstKills) << "the run goes on with its score";

    // The second wreck of the run goes straight to the results. The whole run's coins are stored again;
    // its score of 300 or more is a new best and earns the Viper (300).
    Seconds(2.0);
    Events::UpdateKillCount(20);
    Wreck(View::Lose);
    EXPECT_FALSE(Events::GetIsViewActive(View::Continue));
    auto& results = ViewRefs<game::LoseViewRefs>();
    const int runKills = std::stoi(results.StatsEnemyKillText->Content);
    const int best = 10 * runKills;
    const int coins = firstCoins + 5 * runKills;
    EXPECT_EQ(results.StatsCurrentScoresText->Content, std::to_string(best));
    EXPECT_EQ(results.StatsCoinsText->Content, std::to_string(5 * runKills));
    EXPECT_EQ(Events::GetValue(Value::Coin), coins);
    EXPECT_EQ(results.HeaderTotalCoinsText->Content, std::to_string(coins)) << "after the run's coins";
    EXPECT_EQ(Events::GetValue(Value::BestScore), best);
    Seconds(3.0);
    EXPECT_EQ(StateOf("Vehicles/Viper"), ItemState::Selected);
    EXPECT_EQ(StateOf("Vehicles/Rookie"), ItemState::Unlocked);
    Click("Lose/Rewarded");
    Seconds(3.0);
    EXPECT_EQ(Events::GetValue(Value::Coin), coins + 100);
    EXPECT_EQ(results.HeaderTotalCoinsText->Content, std::to_string(coins + 100));

    // Restart: the same level with the vehicle just earned, and the offer is made again.
    Click("Lose/Restart");
    WaitFor([this] {
        return Events::GetIsViewActive(View::HUD) && Player() && CarState() == game::VehicleState::Running;
    });
    EXPECT_EQ(Events::GetScores(), 0);
    EXPECT_TRUE(DrivesVehicle("Vehicles/Viper"));
    Seconds(1.0);
    Events::UpdateKillCount(3);
    Wreck(View::Continue);
    const int lastKills = std::stoi(ViewRefs<game::ContinueViewRefs>().EnemyKillText->Content);
    const int lastCoins = coins + 100 + 5 * lastKills;
    ASSERT_LT(10 * lastKills, best);
    EXPECT_EQ(Events::GetValue(Value::Coin), lastCoins);

    // Skip to the results: a score below the best changes nothing stored but the run's coins.
    Click("Continue/Skip");
    WaitFor([] { return Events::GetIsViewActive(View::Lose); });
    Seconds(3.0);
    EXPECT_EQ(Events::GetValue(Value::BestScore), best);
    EXPECT_EQ(Events::GetValue(Value::Coin), lastCoins);
    EXPECT_EQ(StateOf("Vehicles/Viper"), ItemState::Selected);
    EXPECT_EQ(StateOf("Vehicles/Comet"), ItemState::Locked) << "its cost of 1000 is still far";

    Click("Lose/Home");
    WaitFor([] { return Events::GetIsViewActive(View::Home); });
    EXPECT_FALSE(Events::GetIsViewActive(View::Lose));
    EXPECT_EQ(Events::GetValue(Value::Coin), lastCoins);
    EXPECT_EQ(Events::GetValue(Value::BestScore), best);
}

} // namespace
