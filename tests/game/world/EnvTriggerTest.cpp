/*
 * Checks which neighbouring patches are requested when something enters the triggers along a
 * patch's edges and corners. Most tests hand a collider straight to OnTriggerEnter and compare the
 * recorded request positions, which keeps physics out of it. The last two put a real registry
 * behind the requests and count the patches it holds, and the final one gets there by moving a
 * body through the physics. Frame counts matter throughout, since a trigger is armed one frame
 * before its template arrives.
 */
#include "game/world/WorldTestWorld.h"

#include "game/data/ResourceLoader.h"
#include "game/world/EnvTrigger.h"
#include "game/world/Patch.h"
#include "game/world/PatchController.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace game;
using engine::Vector3;

namespace {

class EnvTriggerTest : public WorldTestWorld {
protected:
    // A patch at `at` with its triggers armed and its template loaded.
    patch& ArmedPatch(Vector3 at) {
        engine::GameObject* root =
            engine::Instantiate(*PatchTemplate(), nullptr, at, engine::kIdentityRotation);
        Frames(2); // first frame: armed; the template arrives a frame later
        return *root->GetComponent<patch>();
    }
    // The visitor gets no position, because the tests pass its collider to OnTriggerEnter
    // themselves and do not wait for an overlap.
    engine::Collider& Visitor(const std::string& tag) {
        engine::GameObject& visitor = Create(tag + "Visitor");
        visitor.SetTag(tag);
        return visitor.AddComponent<engine::SphereCollider>();
    }

    PatchRequests Requests;
};

struct TriggerCase {
    const char* Name;
    // A pointer to member, so that one test body can reach whichever trigger of the patch the case
    // names.
    engine::Ref<EnvTrigger> patch::*Trigger;
    // Offsets from the patch's own position, in the order the requests are expected.
    std::vector<Vector3> Requested;
};

class TriggerRequests : public EnvTriggerTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerRequests, ThePlayerEnteringATriggerAsksForItsNeighboursInOrder) {
    // The patch stands away from the origin to show that requests are relative to it: "Left" must
    // ask for (500, 0, -500), not (-500, 0, 0).
    patch& tile = ArmedPatch({1000.0f, 0.0f, -500.0f});
    EnvTrigger& trigger = *(tile.*GetParam().Trigger);
    trigger.OnTriggerEnter(Visitor("Player"));
    std::vector<Vector3> expected;
    for (Vector3 offset : GetParam().Requested) {
        expected.push_back(Vector3(1000.0f, 0.0f, -500.0f) + offset);
    }
    EXPECT_EQ(Requests.Positions, expected);
}

// Neighbours lie 500 apart. A corner asks for its two sides and then the diagonal. Vectors compare
// element by element, so swapping two requests fails the test even though the same patches are
// asked for.
INSTANTIATE_TEST_SUITE_P(
    Types, TriggerRequests,
    ::testing::Values(
        TriggerCase{"Left", &patch::left, {{-500, 0, 0}}}, TriggerCase{"Right", &patch::right, {{500, 0, 0}}},
        TriggerCase{"Front", &patch::front, {{0, 0, 500}}}, TriggerCase{"Rear", &patch::rear, {{0, 0, -500}}},
        TriggerCase{"TopLeft", &patch::topLeft, {{0, 0, 500}, {-500, 0, 0}, {-500, 0, 500}}},
        TriggerCase{"BottomLeft", &patch::rearLeft, {{-500, 0, 0}, {0, 0, -500}, {-500, 0, -500}}},
        TriggerCase{"TopRight", &patch::topRight, {{0, 0, 500}, {500, 0, 0}, {500, 0, 500}}},
        TriggerCase{"BottomRight", &patch::rearRight, {{500, 0, 0}, {0, 0, -500}, {500, 0, -500}}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(EnvTriggerTest, OnlyThePlayerSetsATriggerOff) {
    patch& tile = ArmedPatch(Vector3(0.0f));
    // The lower-case "player" shows that the tag has to match in case as well.
    for (const char* tag : {"Enemy", "Untagged", "player"}) {
        tile.right->OnTriggerEnter(Visitor(tag));
    }
    EXPECT_TRUE(Requests.Positions.empty());
    // Proves that the trigger was armed and loaded, so the empty list above comes from the tags
    // and not from a trigger that could not fire yet.
    tile.right->OnTriggerEnter(Visitor("Player"));
    EXPECT_EQ(Requests.Positions.size(), 1u);
}

TEST_F(EnvTriggerTest, BeforeItsTemplateArrivesATriggerAsksForNothing) {
    engine::GameObject* root = engine::Instantiate(*PatchTemplate(), nullptr);
    Frames(1); // armed; the template is still loading
    EnvTrigger& trigger = *root->GetComponent<patch>()->left;
    // Being armed is not enough: the flag is already set here, yet the entry below must ask for
    // nothing until the template is in.
    EXPECT_TRUE(trigger.initiated);
    trigger.OnTriggerEnter(Visitor("Player"));
    EXPECT_TRUE(Requests.Positions.empty());
    Frames(1);
    // The same trigger works one frame later, so the early entry did not use it up.
    trigger.OnTriggerEnter(Visitor("Player"));
    EXPECT_EQ(Requests.Positions, std::vector<Vector3>{Vector3(-500.0f, 0.0f, 0.0f)});
}

// The corner asks for all three; the registry skips the one already standing.
TEST_F(EnvTriggerTest, ACornerLaysOnlyTheMissingNeighbours) {
    PatchController& registry = Controller();
    Frames(1);
    engine::AssetPtr prefab = PatchTemplate();
    registry.OnSpawnPatch(Vector3(0.0f), prefab);
    registry.OnSpawnPatch({0.0f, 0.0f, 500.0f}, prefab);
    Frames(2);
    // The patch at the origin already has its front neighbour at z = 500, so of the three requests
    // two add a patch: 2 + 2 = 4.
    registry.Patches().front()->GetComponent<patch>()->topLeft->OnTriggerEnter(Visitor("Player"));
    EXPECT_EQ(registry.PatchCount(), 4);
    EXPECT_FALSE(registry.GetCanSpawnPatch({-500.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(registry.GetCanSpawnPatch({-500.0f, 0.0f, 500.0f}));
    registry.Patches().front()->GetComponent<patch>()->topLeft->OnTriggerEnter(Visitor("Player"));
    EXPECT_EQ(registry.PatchCount(), 4) << "entering again places nothing new";
}

// Through the physics: a player body driven into the right edge strip lays the patch to the right.
TEST_F(EnvTriggerTest, DrivingIntoAnEdgeLaysTheNextPatchAhead) {
    PatchController& registry = Controller();
    Frames(1);
    registry.OnSpawnPatch(Vector3(0.0f), PatchTemplate());
    engine::GameObject& car = Create("Car");
    car.SetTag("Player");
    car.GetTransform().SetPosition({200.0f, 1.0f, 0.0f});
    auto& body = car.AddComponent<engine::Rigidbody>();
    // Kinematic, so that neither gravity nor contacts move the car and its path is just the
    // MovePosition calls below.
    body.SetIsKinematic(true);
    car.AddComponent<engine::SphereCollider>();
    Frames(3);
    // At x = 200 the car is on the patch but has not reached the strip, so the second patch must
    // come from the drive below.
    EXPECT_EQ(registry.PatchCount(), 1);
    // One unit per frame brings the car into the strip gradually, where a single long move could
    // skip past the point of entry. The drive ends at 235, short of the patch's edge at 250.
    for (float x = 200.0f; x <= 235.0f; x += 1.0f) {
        body.MovePosition({x, 1.0f, 0.0f});
        Frames(1);
    }
    EXPECT_EQ(registry.PatchCount(), 2);
    EXPECT_FALSE(registry.GetCanSpawnPatch({500.0f, 0.0f, 0.0f}));
}

} // namespace
