/*
 * Checks the pickup counts that app::DriveLog adds to the run report, using pickups placed on a
 * patch and visitors sent straight into their trigger handlers.
 */
#include "game/pickups/PickupsTestWorld.h"

#include "app/DriveLog.h"
#include "game/pickups/ConsumablePickupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"

#include <map>

using namespace game;

namespace {

class DriveLogPickupsTest : public PickupsTestWorld {
protected:
    std::map<std::string, std::string> Report() const {
        std::map<std::string, std::string> fields;
        for (const auto& [key, value] : engine::RunReport::Entries()) {
            fields[key] = value;
        }
        return fields;
    }
};

// Placed counts every pickup put on a patch; collected only those the player's car took, not those
// that expired.
TEST_F(DriveLogPickupsTest, TheSummaryCountsPickupsPlacedAndCollected) {
    // The report is static, so entries left by an earlier test would otherwise show up here.
    engine::RunReport::Clear();
    Catalogue({Powerup::Health, Powerup::Stars});
    patch& tile = NewPatch({500.0f, 0.0f, 0.0f});
    Player({500.0f, 0.5f, 0.0f});
    Create("Log").AddComponent<app::DriveLog>();
    Frames(1);
    // A field that was not written reads as an empty string and fails against "0", so this also
    // proves that the field exists from the start.
    EXPECT_EQ(Report()["pickups_placed"], "0");
    EXPECT_EQ(Report()["pickups_collected"], "0");

    Place(tile, Powerup::Health)
        ->GetComponent<ConsumablePickupController>()
        ->OnTriggerEnter(Visitor("Player"));
    Place(tile, Powerup::Stars);
    Place(tile, Powerup::Stars)->GetComponent<ConsumablePickupController>()->OnTriggerEnter(Visitor("Enemy"));
    // Runs just past the lifetime, so the untouched pickup expires; with the one an enemy entered,
    // that makes three placed and one collected.
    Seconds(ConsumablePickupController::kLifetimeSeconds + 0.1);
    EXPECT_EQ(Report()["pickups_placed"], "3");
    EXPECT_EQ(Report()["pickups_collected"], "1");
}

} // namespace
