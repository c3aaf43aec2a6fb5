#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "app/DriveLog.h"
#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/PowerupsContainer.h"
#include "game/pickups/BasePickupController.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace {

constexpr float kAhead = 45.0f;
constexpr float kOtherLane = 7.0f; // left of the car's lane

// The real game scene with the autopilot driving along its first road, and things put in its way.
class AutopilotWaysTest : public GameSceneWorld {
protected:
    void SetUp() override {
        Open(5);
        for (int frame = 0; frame < 600 && !Player(); ++frame) {
            Frames(1);
        }
        ASSERT_NE(Player(), nullptr) << "no run started";
        Seconds(2.0); // up to speed, in its lane
        Lane = Across();
    }

    // A point `ahead` along the road from the car and `left` of it, a little above the ground.
    engine::Vector3 Spot(float ahead, float left) const {
        const engine::Vector2 heading = Pilot()->Route().Heading();
        const engine::Vector3 forward{heading.x, 0.0f, heading.y};
        const engine::Vector3 right{heading.y, 0.0f, -heading.x};
        engine::Vector3 at = Player()->Position() + forward * ahead - right * left;
        at.y = 1.0f;
        return at;
    }

    // As the patch places one: under the player's patch, given its record.
    void PlacePickup(engine::Vector3 at) {
        std::string error;
        engine::AssetPtr pickup = engine::Assets::LoadNow("Pickups/Health", error);
        ASSERT_TRUE(pickup) << error;
        engine::GameObject* placed = engine::Instantiate(
            *pickup, &game::Events::GetPlayerPatch()->GetTransform(), at, engine::kIdentityRotation);
        ASSERT_NE(placed, nullptr);
        const auto& config =
            game::Configs::Get(game::Configs::PowerupsContainer).GetPowerupConfig(game::Powerup::Health);
        placed->GetComponent<game::BasePickupController>()->Initialize(config, nullptr);
    }

    // A parked pursuer: a car-sized box on the pursuers' layer, with their tag.
    void ParkPursuer(engine::Vector3 at) {
        engine::GameObject& pursuer = TheWorld->CreateGameObject("Pursuer");
        pursuer.SetTag("Enemy");
        pursuer.SetLayer(engine::Layers::NameToLayer("Enemy"));
        pursuer.GetTransform().SetPosition(at);
        pursuer.AddComponent<engine::BoxCollider>().SetSize({2.2f, 1.6f, 4.6f});
    }

    // The car's offset right of its road's centre line.
    float Across() const {
        const engine::Vector3 patch = game::Events::GetPlayerPatch()->GetTransform().Position();
        const engine::Vector3 car = Player()->Position();
        return Pilot()->Route().Lateral({car.x, car.z}, {patch.x, patch.z});
    }

    // How far left of its lane the car went in the next `seconds`.
    float FarthestLeft(double seconds) {
        float farthest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            Frames(1);
            farthest = std::max(farthest, Lane - Across());
        }
        return farthest;
    }

    float Lane = 0.0f;
};

// The pickup waits in the other lane: the autopilot crosses over for it and takes it.
TEST_F(AutopilotWaysTest, ItCrossesToAPickupInTheOtherLane) {
    const int before = Log()->PickupsCollected();
    PlacePickup(Spot(kAhead, kOtherLane));
    EXPECT_GT(FarthestLeft(4.0), kOtherLane - 1.0f) << "it kept to its lane";
    EXPECT_EQ(Log()->PickupsCollected(), before + 1);
}

// A pursuer parked in its lane ahead: it goes round on the other side, well clear, untouched.
TEST_F(AutopilotWaysTest, ItSteersWellClearOfAPursuerAheadInItsLane) {
    ParkPursuer(Spot(kAhead, 0.0f));
    EXPECT_GE(FarthestLeft(4.0), 3.5f) << "it passed too close";
    EXPECT_EQ(game::Events::GetPlayerArmour(), 100.0f) << "it hit the pursuer";
}

} // namespace
