#include "GameSceneWorld.h"

#include "app/Autopilot.h"
#include "app/DriveLog.h"
#include "game/core/Events.h"
#include "game/world/PatchController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr float kSpacing = 500.0f;
constexpr float kHalf = kSpacing * 0.5f;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build runs several times slower; it drives a tenth of the way, through fewer shifts.
constexpr double kDriveUnits = 5000.0;
constexpr int kLeastShifts = 1;
constexpr int kLeastTurns = 1;
#else
constexpr double kDriveUnits = 50000.0;
constexpr int kLeastShifts = 8;
constexpr int kLeastTurns = 3;
#endif

class LongDriveTest : public GameSceneWorld {
protected:
    // Every placed patch stands on its own cell of one 500-unit lattice: none overlaps another, and
    // none is off the lattice, whatever the shifts did.
    void ExpectPatchesOnOneLattice() {
        const std::vector<engine::GameObject*> patches = Patches()->Patches();
        ASSERT_FALSE(patches.empty());
        const engine::Vector3 first = patches.front()->GetTransform().Position();
        std::set<std::pair<long, long>> cells;
        for (const engine::GameObject* patch : patches) {
            const engine::Vector3 at = patch->GetTransform().Position();
            const double cx = (static_cast<double>(at.x) - first.x) / kSpacing;
            const double cz = (static_cast<double>(at.z) - first.z) / kSpacing;
            ASSERT_NEAR(cx, std::round(cx), 1e-4) << "off the lattice in x";
            ASSERT_NEAR(cz, std::round(cz), 1e-4) << "off the lattice in z";
            ASSERT_FLOAT_EQ(at.y, first.y);
            ASSERT_TRUE(cells.insert({std::lround(cx), std::lround(cz)}).second) << "two patches on one cell";
        }
    }

    // The car stands on exactly one patch (two on a shared edge), and that one is registered.
    void ExpectCarOnOneRegisteredPatch(const engine::Transform& car) {
        const engine::Vector3 at = car.Position();
        int under = 0;
        for (const engine::GameObject* patch : Patches()->Patches()) {
            const engine::Vector3 centre = patch->GetTransform().Position();
            under += std::abs(at.x - centre.x) <= kHalf && std::abs(at.z - centre.z) <= kHalf ? 1 : 0;
        }
        ASSERT_GE(under, 1) << "the car is off every patch at " << at.x << ", " << at.z;
        ASSERT_LE(under, 2) << "the car is on " << under << " patches at " << at.x << ", " << at.z;
        ASSERT_NE(game::Events::GetPlayerPatch(), nullptr) << "the car is on no registered patch";
    }
};

} // namespace

// The autopilot drives the real game scene with the real assets a long way, through many shifts of
// the origin; the world stays whole all the way.
TEST_F(LongDriveTest, TheWorldStaysWholeOverALongDriveThroughManyOriginShifts) {
    Open(3);
    for (int frame = 0; frame < 600 && !Player(); ++frame) {
        Frames(1);
    }
    ASSERT_NE(Player(), nullptr) << "no run started";
    ASSERT_EQ(game::Events::GetGameState(), game::GameState::Start);
    CallOffTheChase();
    CallOffTheGoal();
    int frame = 0;
    while (Log()->Distance() < kDriveUnits) {
        Frames(1);
        ++frame;
        const engine::Transform* car = Player();
        ASSERT_NE(car, nullptr);
        ASSERT_GT(car->Position().y, -1.0f)
            << "the car fell through the ground after " << Log()->Distance() << " units";
        if (frame % 30 == 0) {
            ExpectCarOnOneRegisteredPatch(*car);
        }
        if (frame % 600 == 0) {
            ExpectPatchesOnOneLattice();
        }
        ASSERT_LT(frame, 60 * 60 * 60) << "an hour of driving covered only " << Log()->Distance() << " units";
    }
    ExpectPatchesOnOneLattice();
    EXPECT_GE(Log()->OriginShifts(), kLeastShifts);
    EXPECT_GE(Pilot()->Route().Turns(), kLeastTurns) << "the drive kept to too few roads";
    EXPECT_GE(Log()->Patches(), 10);
}

// One seed drives one way: the same seed twice gives the same drive, another seed another one.
TEST_F(LongDriveTest, ASeedDecidesTheWholeDrive) {
    auto drive = [this](std::uint64_t seed) {
        Open(seed);
        Seconds(60.0);
        const engine::Vector3 at = Player()->Position();
        return std::make_tuple(Log()->Distance(), Log()->Patches(), at.x, at.z, Pilot()->Flips());
    };
    const auto first = drive(11);
    EXPECT_GT(std::get<0>(first), 1200.0) << "the car hardly moved";
    EXPECT_EQ(drive(11), first);
    EXPECT_NE(drive(12), first);
}
