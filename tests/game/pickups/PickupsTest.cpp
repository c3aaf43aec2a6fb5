/*
 * Checks the life of a pickup on a patch: it takes a free spawn point, gives its amount to the
 * player once, and frees the point when collected or when its time runs out. The tests place
 * pickups from a catalogue, call the trigger with visitors of different tags, and compare the
 * recorded gifts and the occupied points. Others connect a real vehicle to see the limits on
 * health and armour, or move and stretch the patch to see that neither upsets a pickup.
 */
#include "game/pickups/PickupsTestWorld.h"

#include "game/data/Configs.h"
#include "game/data/PowerupsContainer.h"
#include "game/pickups/ArmourPickup.h"
#include "game/pickups/ConsumablePickupController.h"
#include "game/vehicle/VehicleHealthController.h"
#include "game/world/Patch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"

using namespace game;

namespace {

// The event is the label under which the fixture records what was handed out, so a kind that
// raised another kind's event would fail.
struct KindCase {
    Powerup Kind;
    const char* Event;
};

class PickupKinds : public PickupsTestWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    // All three kinds are in the catalogue with an amount of 7, so picking the wrong record would
    // not show in the amount; the event label tells the kinds apart.
    PickupKinds() {
        Catalogue({Powerup::Health, Powerup::Armour, Powerup::Stars}, 7);
        Tile = &NewPatch({500.0f, 0.0f, 0.0f});
        Pickup = Place(*Tile, GetParam().Kind);
    }

    ConsumablePickupController& Controller() { return *Pickup->GetComponent<ConsumablePickupController>(); }

    patch* Tile = nullptr;
    engine::GameObject* Pickup = nullptr;
};

TEST_P(PickupKinds, ThePlayerCollectsItsAmountOnceAndFreesItsPoint) {
    ASSERT_NE(Pickup, nullptr);
    Controller().OnTriggerEnter(Visitor("Player"));
    Controller().OnTriggerEnter(Visitor("Player")); // a second contact before it is gone
    EXPECT_EQ(Handed, (std::vector<Given>{{GetParam().Event, 7.0f}}));
    // The point is free as soon as the trigger returns, though the object itself is looked for on
    // the patch just after another frame.
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{false, false, false}));
    Frames(1);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    EXPECT_NE(Place(*Tile, GetParam().Kind), nullptr) << "the freed point takes the next pickup";
    // With three points free, the first is taken again, so a point that had stayed occupied would
    // show up as a pickup in second place.
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{true, false, false}));
}

TEST_P(PickupKinds, APursuerOrAPropDoesNotCollect) {
    Controller().OnTriggerEnter(Visitor("Enemy"));
    Controller().OnTriggerEnter(Visitor("Untagged"));
    // A frame passes so that a pickup wrongly marked for removal would really be gone when
    // counted.
    Frames(1);
    EXPECT_TRUE(Handed.empty());
    EXPECT_EQ(PickupsOn(*Tile).size(), 1u);
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{true, false, false}));
}

// Real time runs on through a pause: the pickup goes on time, gives nothing and frees its point.
TEST_P(PickupKinds, LeftAloneItGoesAfterTenRealSecondsEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    // The two checks sit 0.1 s either side of the lifetime: still there at 9.9 s, gone at 10.1 s.
    // With the time scale at 0, a timer running on game time would never get there.
    Seconds(ConsumablePickupController::kLifetimeSeconds - 0.1);
    EXPECT_EQ(PickupsOn(*Tile).size(), 1u);
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{true, false, false}));
    Seconds(0.2);
    EXPECT_TRUE(PickupsOn(*Tile).empty());
    EXPECT_EQ(Occupied(*Tile), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Handed.empty());
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PickupKinds,
                         ::testing::Values(KindCase{Powerup::Health, "health"},
                                           KindCase{Powerup::Armour, "armour"},
                                           KindCase{Powerup::Stars, "stars"}),
                         [](const auto& test) { return engine::EnumName(test.param.Kind); });

class PickupsTest : public PickupsTestWorld {};

// The car keeps health and armour within 0..100 whatever the pickups give.
TEST_F(PickupsTest, HealthAndArmourFromPickupsStopAtFull) {
    Catalogue({Powerup::Health, Powerup::Armour}, 25);
    patch& tile = NewPatch({500.0f, 0.0f, 0.0f});
    auto& car = Create("Car").AddComponent<VehicleHealthController>(); // answers after the fixture
    Frames(1);
    // Placing and collecting happen in one step with no frame between. Six pickups pass through
    // the patch's three points in this test, which works because a collection frees its point at
    // once.
    auto collect = [&](Powerup kind) {
        Place(tile, kind)->GetComponent<ConsumablePickupController>()->OnTriggerEnter(Visitor("Player"));
    };
    // Armour takes the first 100 of the 110 and health the remaining 10.
    car.OnDealDamage(100.0f + 10.0f); // armour gone, health 90
    ASSERT_EQ(car.GetPlayerHealth(), 90.0f);
    collect(Powerup::Health);
    // 90 plus 25 would be 115, so this shows the upper limit.
    EXPECT_EQ(car.GetPlayerHealth(), 100.0f);
    collect(Powerup::Armour);
    EXPECT_EQ(car.GetPlayerArmour(), 25.0f);
    for (int i = 0; i < 4; ++i) {
        collect(Powerup::Armour);
    }
    // From 25, four more pickups would make 125; the total stops at 100.
    EXPECT_EQ(car.GetPlayerArmour(), 100.0f);
}

TEST_F(PickupsTest, TheArmourPickupWearsItsRecordsColour) {
    Assets.Write("Pickups/Armour",
                 R"({"name": "Armour", "components": [{"type": "ArmourPickup", "m_icon": "Icon"}],
        "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer"}]}]})");
    PowerupsContainer& catalogue = Catalogue({Powerup::Armour});
    // Changed before the pickup is placed, because the colour is taken from the record while the
    // pickup is being set up.
    catalogue.Powerups[0].HighlightColor = engine::Color{0.25f, 0.5f, 1.0f, 1.0f};
    engine::GameObject* pickup = Place(NewPatch({500.0f, 0.0f, 0.0f}), Powerup::Armour);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->GetComponent<ArmourPickup>()->m_icon->Color, (engine::Color{0.25f, 0.5f, 1.0f, 1.0f}));
}

// The world moves patches back towards the origin; a pickup that goes after such a move still frees its
// point.
TEST_F(PickupsTest, APickupFreesItsPointAfterItsPatchMoved) {
    Catalogue({Powerup::Stars});
    patch& tile = NewPatch({500.0f, 0.0f, 0.0f});
    engine::GameObject* pickup = Place(tile, Powerup::Stars);
    // A second pickup holds the next point, so the test also shows that the right point is freed
    // and its neighbour left alone.
    Place(tile, Powerup::Stars);
    // The new place is far off and has fractions, so a world position remembered from the placing
    // would no longer match any point of the patch.
    tile.GetTransform().SetPosition({-1234.567f, 0.0f, 890.123f});
    pickup->GetComponent<ConsumablePickupController>()->OnTriggerEnter(Visitor("Player"));
    EXPECT_EQ(Occupied(tile), (std::vector<bool>{false, true, false}));
}

// The test patch is stretched three times in height, as the shipped ones are eight times: a pickup on
// it is still its own size, and so is its trigger.
TEST_F(PickupsTest, APickupOnAStretchedPatchKeepsItsOwnSize) {
    Catalogue({Powerup::Health});
    patch& tile = NewPatch({500.0f, 0.0f, 0.0f});
    ASSERT_EQ(tile.GetTransform().LossyScale().y, 3.0f);
    engine::GameObject* pickup = Place(tile, Powerup::Health);
    ASSERT_NE(pickup, nullptr);
    Frames(1);
    EXPECT_EQ(pickup->GetTransform().LossyScale(), engine::Vector3(1.0f));
    const engine::Vector3 at = pickup->GetTransform().Position();
    // Probes with a small sphere of radius 0.1 whose centre is the given distance to the side of
    // the pickup. Triggers must be asked for in the query, as the pickup's collider is one. Other
    // colliders in reach are passed over.
    auto touches = [&](float away) {
        for (engine::Collider* hit :
             engine::Physics::OverlapSphere(at + engine::Vector3(away, 0.0f, 0.0f), 0.1f,
                                            engine::Physics::kAllLayers, engine::QueryTriggers::Collide)) {
            if (&hit->GetGameObject() == pickup) {
                return true;
            }
        }
        return false;
    };
    const float radius = pickup->GetComponent<engine::SphereCollider>()->Radius();
    EXPECT_TRUE(touches(radius));
    // The probe's near edge is then 0.2 outside the trigger's own radius, so it misses unless the
    // trigger has been enlarged.
    EXPECT_FALSE(touches(radius + 0.3f)) << "the trigger grew with the patch";
}

} // namespace
