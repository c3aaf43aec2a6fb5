/*
 * Checks how a patch gives its pickup points to pickups and takes them back. The fixture stands
 * one patch in the world and asks it for pickups through SpawnPickup. Each FakePickup keeps the
 * callback it was given, so a test decides when a pickup reports itself consumed. The report
 * carries only a position and a flag, and the tests read the occupied flags to see which point it
 * freed.
 */
#include "game/world/WorldTestWorld.h"

#include "game/data/PowerupsContainer.h"
#include "game/pickups/BasePickupController.h"
#include "game/world/Patch.h"
#include "game/world/PickupSpawnPoint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"

#include <stdexcept>

using namespace game;
using engine::Vector3;

namespace {

// A pickup that keeps what the patch handed it.
class FakePickup : public BasePickupController {
    ENGINE_COMPONENT(FakePickup)

public:
    void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) override {
        Value = config.Value;
        Report = std::move(onConsumed);
    }
    // Reports as a pickup would, from where it stands.
    void Go(bool collected) const { Report(GetTransform().Position(), collected); }

    int Value = 0;
    PickupConsumed Report;
};

class PatchPickupsTest : public WorldTestWorld {
protected:
    // The component type is registered before the template that names it is instantiated.
    PatchPickupsTest() {
        engine::ComponentRegistry::Register<FakePickup>();
        Pickup = Template("Pickups/Fake", R"({"name": "Pickup", "components": [{"type": "FakePickup"}]})");
        // With the patch at x = 500, a point's world position differs from its local one, so the
        // position checks can tell the two apart.
        Tile = engine::Instantiate(*PatchTemplate(), nullptr, {500.0f, 0.0f, 0.0f}, engine::kIdentityRotation)
                   ->GetComponent<patch>();
        Config.Value = 7;
    }

    // Finds out whether a pickup was placed by counting those under the patch before and after.
    // Taking the last one relies on new pickups being added behind the older ones. Null means that
    // the count did not grow.
    FakePickup* Place() {
        const size_t before = Placed().size();
        Tile->SpawnPickup(Pickup, Config);
        return Placed().size() > before ? Placed().back() : nullptr;
    }
    std::vector<FakePickup*> Placed() const {
        return Tile->GetGameObject().GetComponentsInChildren<FakePickup>();
    }
    // Reads the points in list order and checks on the way that each point's own flag agrees with
    // the patch's answer for it.
    std::vector<bool> Occupied() const {
        std::vector<bool> taken;
        for (const auto& point : Tile->m_pickupPoints) {
            taken.push_back(point->IsOccupied);
            EXPECT_EQ(point->IsOccupied, Tile->IsOccupied(*point));
        }
        return taken;
    }

    engine::AssetPtr Pickup;
    patch* Tile = nullptr;
    PowerupConfig Config;
};

TEST_F(PatchPickupsTest, PickupsTakeThePointsInOrderAndGetTheirRecord) {
    FakePickup* first = Place();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Position(), Tile->m_pickupPoints[0]->GetTransform().Position());
    EXPECT_EQ(first->GetTransform().Parent(), &Tile->GetTransform());
    EXPECT_EQ(first->Value, 7);
    EXPECT_EQ(Occupied(), (std::vector<bool>{true, false, false}));
    Place();
    Place();
    EXPECT_EQ(Place(), nullptr) << "every point is taken";
    EXPECT_EQ(Placed().size(), 3u);
}

class FreedPoint : public PatchPickupsTest, public ::testing::WithParamInterface<int> {};

// Two of three points occupied: the next pickup goes on the free one wherever it is, then none fits.
TEST_P(FreedPoint, TheNextPickupGoesOnTheOnlyFreePoint) {
    std::vector<FakePickup*> pickups{Place(), Place(), Place()};
    // Points 0 and 2 are reported as collected and point 1 as expired, so both kinds of report
    // must free a point.
    pickups[static_cast<size_t>(GetParam())]->Go(GetParam() % 2 == 0); // collected or expired alike
    std::vector<bool> expected{true, true, true};
    expected[static_cast<size_t>(GetParam())] = false;
    EXPECT_EQ(Occupied(), expected);

    FakePickup* next = Place();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTransform().Position(),
              Tile->m_pickupPoints[static_cast<size_t>(GetParam())]->GetTransform().Position());
    EXPECT_EQ(Place(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Points, FreedPoint, ::testing::Values(0, 1, 2));

TEST_F(PatchPickupsTest, AReportThatMatchesNoPlacedPickupChangesNothing) {
    FakePickup* first = Place();
    Place();
    first->Go(true);
    first->Go(true); // its entry is already gone
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, true, false}));

    Tile->OnPickupConsumed(Tile->m_pickupPoints[2]->GetTransform().Position(), true); // nothing placed there
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, true, false}));

    // The first pickup is still a child after its reports, so index 1 is the second one placed.
    FakePickup* second = Placed()[1];
    second->GetTransform().SetPosition(second->GetTransform().Position() + Vector3(0.0f, 0.001f, 0.0f));
    second->Go(false); // it moved: no point stands exactly there
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, true, false}));
}

TEST_F(PatchPickupsTest, ATemplateWithoutAPickupOnItsRootIsRefusedAndTakesNoPoint) {
    engine::AssetPtr plain = Template("Pickups/Plain", R"({"name": "Plain"})");
    EXPECT_THROW(Tile->SpawnPickup(plain, Config), std::invalid_argument);
    EXPECT_EQ(Occupied(), (std::vector<bool>{false, false, false}));
    // An instance left behind by the refused template would make this 13.
    EXPECT_EQ(Tile->GetTransform().ChildCount(), 12) << "ground, eight triggers, three points";
}

} // namespace
