/*
 * Checks the chase figures that app::ChaseLog writes to the run report. The tests raise game
 * events as the game would, advance frames so the log can write, then read the fields back from
 * engine::RunReport. Both the events and the report are static and outlive a test, so the fixture
 * clears the report and drops its subscription when it ends.
 */
#include "game/core/GameTestWorld.h"

#include "app/ChaseLog.h"
#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using game::Events;

class ChaseLogTest : public GameTestWorld {
protected:
    ChaseLogTest() {
        engine::RunReport::Clear();
        Car = &Create("Car");
        // Subscribed before the log is created, so a request for the player's transform has an
        // answer from the first frame.
        Events::OnGetPlayerTransform.Subscribe({this, &ChaseLogTest::AnswerPlayer});
        Create("Log").AddComponent<app::ChaseLog>();
    }
    ~ChaseLogTest() override {
        Events::OnGetPlayerTransform.Unsubscribe({this, &ChaseLogTest::AnswerPlayer});
        engine::RunReport::Clear();
    }

    // Copying into a map allows lookup by name but loses the order of the entries, so a check on
    // order has to read Entries() itself.
    std::map<std::string, std::string> Report() const {
        std::map<std::string, std::string> fields;
        for (const auto& [key, value] : engine::RunReport::Entries()) {
            fields[key] = value;
        }
        return fields;
    }

    // Creating the object is not enough: the EnemySpawned event is what announces it as a pursuer.
    engine::GameObject& Pursuer() {
        engine::GameObject& pursuer = Create("Pursuer");
        Events::EnemySpawned(&pursuer);
        return pursuer;
    }

    engine::GameObject* Car = nullptr;
    // When false, AnswerPlayer returns null, which stands for a run with no car yet.
    bool HasCar = true;

private:
    engine::Transform* AnswerPlayer() { return HasCar ? &Car->GetTransform() : nullptr; }
};

TEST_F(ChaseLogTest, TheSummaryCountsTheChase) {
    Frames(1);
    const std::map<std::string, std::string> start = Report();
    for (const char* field :
         {"kills", "heat_max", "pursuers_max", "shots_fired", "hits", "levels_completed"}) {
        EXPECT_EQ(start.at(field), "0") << field;
    }
    EXPECT_EQ(start.at("damage_taken"), "0.0");

    Events::UpdateKillCount(1);
    Events::UpdateKillCount(2);
    // The highest level, 3, comes in the middle, so reporting the last level or the number of
    // changes would fail.
    for (int level : {1, 3, 2, 1}) {
        Events::ChangeHeatLevel(level);
    }
    Events::DealDamage(12.5f);
    Events::DealDamage(25.25f);
    for (int shot = 0; shot < 4; ++shot) {
        Events::ShotFired(game::WeaponType::Cannon);
    }
    Events::ShotLanded(true);
    Events::ShotLanded(false);
    Events::ShotLanded(false);
    Events::DoFireGameWon();
    Frames(1);
    const std::map<std::string, std::string> report = Report();
    EXPECT_EQ(report.at("kills"), "3");
    EXPECT_EQ(report.at("heat_max"), "3");
    // 12.5 + 25.25 = 37.75, written with one decimal.
    EXPECT_EQ(report.at("damage_taken"), "37.8");
    EXPECT_EQ(report.at("shots_fired"), "4");
    // Three shots landed, but only the one raised with true counts as a hit.
    EXPECT_EQ(report.at("hits"), "1");
    EXPECT_EQ(report.at("levels_completed"), "1");
    EXPECT_EQ(engine::RunReport::Entries().back().first, "levels_completed")
        << "added at the end of the line";
}

// The most alive at once: a pursuer destroyed before the frame ends still counted, a destroyed one makes
// room for another without raising the figure.
TEST_F(ChaseLogTest, PursuersMaxIsTheMostAliveAtOnce) {
    engine::GameObject& first = Pursuer();
    Pursuer();
    Frames(1);
    EXPECT_EQ(Report().at("pursuers_max"), "2");
    // Leaves one alive, so the next pursuer brings the count back to two and the maximum stays.
    TheWorld->Destroy(first);
    Frames(1);
    Pursuer();
    Frames(1);
    EXPECT_EQ(Report().at("pursuers_max"), "2");
    // Two are alive already; this third is created and destroyed within one frame, yet raises the
    // maximum to 3.
    TheWorld->Destroy(Pursuer());
    Frames(1);
    EXPECT_EQ(Report().at("pursuers_max"), "3");
}

// Nothing is written before a car is on the road, so the drive's figures come first in the line.
TEST_F(ChaseLogTest, NothingIsReportedBeforeThereIsACar) {
    HasCar = false;
    // Raised while there is no car and still reported later as 1: counting goes on, only the
    // writing waits.
    Events::UpdateKillCount(1);
    Frames(2);
    EXPECT_TRUE(Report().empty());
    HasCar = true;
    Frames(1);
    EXPECT_EQ(Report().at("kills"), "1");
}

} // namespace
