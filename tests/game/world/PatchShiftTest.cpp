#include "game/world/WorldTestWorld.h"

#include "game/core/Events.h"
#include "game/world/EnvTrigger.h"
#include "game/world/FloatingOrigin.h"
#include "game/world/Patch.h"
#include "game/world/PatchController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <set>
#include <utility>

using namespace game;
using engine::Vector3;

namespace {

// The registry across shifts of the origin by amounts that are not whole multiples of the spacing.
class PatchShiftTest : public WorldTestWorld {
protected:
    PatchShiftTest() : Registry(Controller()), Origin(Create("Origin").AddComponent<FloatingOrigin>()) {
        Frames(1);
        Prefab = PatchTemplate();
        Registry.OnSpawnPatch(Vector3(0.0f), Prefab);
        Frames(2); // the first patch's triggers are armed and have their template
    }

    // The i-th of a run of shifts that are nowhere near round.
    static Vector3 OddOffset(int i) {
        const float angle = 0.7f + 1.3f * static_cast<float>(i);
        return {5003.37f * std::cos(angle), 0.0f, 4999.91f * std::sin(angle) + 0.123f};
    }

    // Every patch sits on the lattice of the first, 500 apart, and no two share a cell: neighbours meet
    // edge to edge, with neither gap nor overlap.
    using Cell = std::pair<long, long>;
    std::set<Cell> ExpectWhole() const {
        const std::vector<engine::GameObject*> patches = Registry.Patches();
        const Vector3 anchor = patches.front()->GetTransform().Position();
        std::set<Cell> cells;
        for (engine::GameObject* placed : patches) {
            const Vector3 offset = (placed->GetTransform().Position() - anchor) / 500.0f;
            const float cellX = std::round(offset.x);
            const float cellZ = std::round(offset.z);
            EXPECT_NEAR(offset.x, cellX, 1e-5f) << placed->Path();
            EXPECT_NEAR(offset.z, cellZ, 1e-5f) << placed->Path();
            EXPECT_NEAR(offset.y, 0.0f, 1e-5f) << placed->Path();
            EXPECT_TRUE(cells.emplace(std::lround(cellX), std::lround(cellZ)).second)
                << "two patches in the cell of " << placed->Path();
        }
        return cells;
    }
    Cell CellOf(Vector3 position) const {
        const Vector3 offset = (position - Registry.Patches().front()->GetTransform().Position()) / 500.0f;
        return {std::lround(offset.x), std::lround(offset.z)};
    }

    PatchController& Registry;
    FloatingOrigin& Origin;
    engine::AssetPtr Prefab;
};

TEST_F(PatchShiftTest, NeighboursFoundAfterManyOddShiftsMeetThePatchesThatStand) {
    for (int i = 0; i < 40; ++i) {
        Origin.Shift(OddOffset(i));
        Frames(1); // the newest patch's triggers are armed
        // Ask around the newest patch, the way its triggers do, from positions in today's frame.
        patch& newest = *Registry.Patches().back()->GetComponent<patch>();
        const auto& trigger = (i % 4 == 0)   ? newest.topRight
                              : (i % 4 == 1) ? newest.rearLeft
                              : (i % 4 == 2) ? newest.right
                                             : newest.front;
        trigger->CreatePatches();
        ExpectWhole();
    }
    const int placed = Registry.PatchCount();
    const std::set<Cell> cells = ExpectWhole();
    // Every edge neighbour of every patch, asked from today's floats: what stands is found, the rest free.
    for (engine::GameObject* standing : Registry.Patches()) {
        const EnvTrigger& any = *standing->GetComponent<patch>()->left;
        for (Vector3 neighbour : {any.Left(), any.Right(), any.Top(), any.Bottom()}) {
            EXPECT_EQ(Registry.GetCanSpawnPatch(neighbour), !cells.contains(CellOf(neighbour)))
                << "beside " << standing->Path();
        }
    }
    EXPECT_EQ(Registry.PatchCount(), placed);
    for (engine::GameObject* standing : std::vector<engine::GameObject*>(Registry.Patches())) {
        patch& tile = *standing->GetComponent<patch>();
        for (EnvTrigger* corner :
             {tile.topLeft.Get(), tile.rearLeft.Get(), tile.topRight.Get(), tile.rearRight.Get()}) {
            corner->CreatePatches();
        }
        Frames(1);
    }
    ExpectWhole();
}

// Far from where the run began, the registry's own transform carries the rounding of every shift; the
// patches are put back on their keys each time, so that rounding never piles up between them.
TEST_F(PatchShiftTest, ARowLaidThroughManyShiftsOneWayHasNoDoubles) {
    for (int i = 0; i < 150; ++i) {
        Origin.Shift({5003.37f, 0.0f, 1.7f});
        Frames(1);
        patch& newest = *Registry.Patches().back()->GetComponent<patch>();
        newest.right->CreatePatches();
        newest.left->CreatePatches(); // the one it was laid from
    }
    EXPECT_EQ(Registry.PatchCount(), 152); // the row, and the first patch's left neighbour
    ExpectWhole();
}

TEST_F(PatchShiftTest, ThePlayersPatchIsFoundInTheFrameOfToday) {
    Registry.OnSpawnPatch({500.0f, 0.0f, 0.0f}, Prefab);
    for (int i = 0; i < 7; ++i) {
        Origin.Shift(OddOffset(i));
    }
    engine::GameObject* second = Registry.Patches()[1];
    const Vector3 onIt = second->GetTransform().Position() + Vector3(240.0f, 1.0f, -240.0f);
    Player(onIt);
    EXPECT_EQ(Events::GetPlayerPatch(), second);
    Player(onIt + Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(Events::GetPlayerPatch(), nullptr);
}

// Off the lattice by more than a float's rounding of today's positions, a position is still its own.
TEST_F(PatchShiftTest, APositionClearlyOffTheLatticeStillGetsAPatchOfItsOwn) {
    Origin.Shift(OddOffset(0));
    const Vector3 first = Registry.Patches().front()->GetTransform().Position();
    EXPECT_FALSE(Registry.GetCanSpawnPatch(first + Vector3(0.001f, 0.0f, 0.0f)))
        << "rounding of today's frame";
    EXPECT_TRUE(Registry.GetCanSpawnPatch(first + Vector3(0.1f, 0.0f, 0.0f)));
    Registry.OnSpawnPatch(first + Vector3(0.1f, 0.0f, 0.0f), Prefab);
    EXPECT_EQ(Registry.PatchCount(), 2);
}

// Through the physics and the floating origin: a player body driven along the front edge of a row of
// patches, through several shifts of the origin, lays the row and the row beside it, every patch once.
TEST_F(PatchShiftTest, ALongDriveThroughShiftsLeavesTheWorldWhole) {
    Origin.Threshold = 2000.0f;
    Origin.Use2DDistance = true;
    engine::GameObject& car = Player({0.0f, 1.0f, 231.0f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    car.AddComponent<engine::SphereCollider>();
    Origin.ReferenceObject = &car.GetTransform();
    Frames(2);
    constexpr float kStep = 7.3f; // units per physics tick
    float travelled = 0.0f;
    int shifts = 0;
    while (travelled < 12000.0f) {
        const Vector3 at = body.Position();
        body.MovePosition(at + Vector3(kStep, 0.0f, 0.0f));
        travelled += kStep;
        const int before = Origin.ShiftCount();
        TheWorld->Tick(0.02f); // one physics tick
        shifts += Origin.ShiftCount() - before;
        engine::GameObject* under = Events::GetPlayerPatch();
        ASSERT_NE(under, nullptr) << "after " << travelled << " units";
    }
    EXPECT_GE(shifts, 5);
    ExpectWhole();
    // Two rows along the way: the one driven on and the one ahead of its front edge.
    EXPECT_GE(Registry.PatchCount(), 2 * static_cast<int>(12000.0f / 500.0f));
}

} // namespace
