/*
 * Checks the registry that places patches, refuses a second one at a taken position and tells
 * which patch the player stands on. Most tests send requests through the game's events, as other
 * game code would, and then look at the registry's list. The fixture runs one frame after creating
 * the registry, so tests that must prepare it before its first frame use the plain world fixture
 * instead. The last test starts one step earlier, from the level loader, and expects the first
 * patch to follow from it.
 */
#include "game/world/WorldTestWorld.h"

#include "game/core/ConfigSamples.h"
#include "game/core/Events.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelsController.h"
#include "game/data/Configs.h"
#include "game/data/ShopConfig.h"
#include "game/world/PatchController.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <stdexcept>

using namespace game;
using engine::Vector3;

namespace {

class PatchControllerTest : public WorldTestWorld {
protected:
    PatchControllerTest() : Registry(Controller()), Prefab(PatchTemplate()) { Frames(1); }

    // The event reports nothing back, so success is read from the patch count. A refused request
    // gives null; otherwise the new patch is the last in the list.
    engine::GameObject* Spawn(Vector3 at) {
        const int before = Registry.PatchCount();
        Events::SpawnPatch(at, Prefab);
        return Registry.PatchCount() > before ? Registry.Patches().back() : nullptr;
    }

    PatchController& Registry;
    engine::AssetPtr Prefab;
};

TEST_F(PatchControllerTest, APatchIsPlacedOnceAtItsPositionAsAChildOfTheRegistry) {
    engine::GameObject* first = Spawn(Vector3(0.0f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Spawn(Vector3(0.0f)), nullptr) << "a second request for the same position";
    EXPECT_EQ(Registry.PatchCount(), 1);
    EXPECT_EQ(first->GetTransform().Parent(), &Registry.GetTransform());

    engine::GameObject* right = Spawn({500.0f, 0.0f, 0.0f});
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetTransform().Position(), Vector3(500.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Events::GetCanSpawnPatch({500.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Events::GetCanSpawnPatch({0.0f, 0.0f, 500.0f}));
}

// Before any shift of the origin, keys compare exactly: however close, another position is another patch.
TEST_F(PatchControllerTest, APositionAnyAmountOffARegisteredOneGetsAPatchOfItsOwn) {
    Spawn({500.0f, 0.0f, 0.0f});
    // The very next float above 500, about 0.00003 higher, is the smallest difference a position
    // can have there.
    const float nextUp = std::nextafter(500.0f, 1000.0f);
    EXPECT_TRUE(Events::GetCanSpawnPatch({nextUp, 0.0f, 0.0f}));
    EXPECT_NE(Spawn({nextUp, 0.0f, 0.0f}), nullptr);
    EXPECT_NE(Spawn({500.0f, 0.0f, 0.001f}), nullptr);
    EXPECT_EQ(Registry.PatchCount(), 3);
}

// One player position and the patch expected under it. The expectation is a word because the
// patches do not exist until the test runs.
struct PlayerCase {
    const char* Name;
    Vector3 Player;
    const char* Expected; // "first", "second" or "none"
};

class PlayerPatch : public PatchControllerTest, public ::testing::WithParamInterface<PlayerCase> {};

// Patches at x = 0 and x = 500: their raw boxes share the face x = 250 and reach y = -4 to 8.
TEST_P(PlayerPatch, IsTheLatestRegisteredPatchWhoseFootprintHoldsThePlayer) {
    // The order of these two calls matters: where both boxes hold the player, the patch registered
    // later wins, which is why "OnTheSharedFace" expects the second.
    engine::GameObject* first = Spawn(Vector3(0.0f));
    engine::GameObject* second = Spawn({500.0f, 0.0f, 0.0f});
    Player(GetParam().Player);
    const std::string expected = GetParam().Expected;
    engine::GameObject* found = Events::GetPlayerPatch();
    EXPECT_EQ(found, expected == "first" ? first : expected == "second" ? second : nullptr);
}

// Faces belong to the box: y = 8 is still on the patch and 8.01 is not. With a width of 500, the
// patches reach from -250 to 250 along z, so 249 is inside and 251 outside.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerPatch,
                         ::testing::Values(PlayerCase{"OnTheFirst", {10.0f, 1.0f, -200.0f}, "first"},
                                           PlayerCase{"OnTheSecond", {600.0f, 1.0f, 249.0f}, "second"},
                                           PlayerCase{"OnTheSharedFace", {250.0f, 1.0f, 0.0f}, "second"},
                                           PlayerCase{"OnTheTopFace", {0.0f, 8.0f, 0.0f}, "first"},
                                           PlayerCase{"AboveTheBox", {0.0f, 8.01f, 0.0f}, "none"},
                                           PlayerCase{"BelowTheBox", {0.0f, -4.01f, 0.0f}, "none"},
                                           PlayerCase{"BesideEveryBox", {0.0f, 1.0f, 251.0f}, "none"}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PatchControllerTest, NoPlayerIsOnNoPatch) {
    Spawn(Vector3(0.0f));
    EXPECT_EQ(Events::GetPlayerPatch(), nullptr);
}

// Scaling grows the box upwards from a fixed floor. At scale 1 the centre is 2 and half the height
// 6, at scale 3 they are 14 and 18, and the bottom is -4 both times. The root's height of 100
// appears in neither.
TEST_F(PatchControllerTest, TheBoxesFollowTheFirstChildsScaleAndIgnoreTheRootsHeight) {
    engine::GameObject* raised = Spawn({0.0f, 100.0f, 0.0f});
    ASSERT_NE(raised, nullptr);
    const engine::Bounds raw = PatchController::CalculateBounds(*raised, 1.0f);
    EXPECT_EQ(raw.Center, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(raw.Size(), Vector3(500.0f, 12.0f, 500.0f));
    const engine::Bounds wide = PatchController::CalculateBounds(*raised, 3.0f);
    EXPECT_EQ(wide.Center, Vector3(0.0f, 14.0f, 0.0f));
    EXPECT_EQ(wide.Size(), Vector3(1500.0f, 36.0f, 1500.0f));
}

TEST_F(PatchControllerTest, APatchTemplateWithoutAFirstChildIsRefusedByName) {
    engine::AssetPtr empty =
        Template("Patches/Empty", R"({"name": "Bare", "components": [{"type": "patch"}]})");
    try {
        Registry.OnSpawnPatch(Vector3(0.0f), empty);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        // The message has to contain the name of the template's root, so that whoever reads the
        // error can tell which template is at fault.
        EXPECT_NE(std::string(error.what()).find("Bare"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Registry.PatchCount(), 0);
    // The registry is the parent of what it places, so a child count of 0 shows that the instance
    // was removed and not just left out of the list.
    EXPECT_EQ(Registry.GetTransform().ChildCount(), 0) << "the unregistered instance is gone";
}

// The designer's patches are registered on the registry's first frame, in list order.
TEST_F(WorldTestWorld, OfTwoInitialPatchesAtOnePositionOnlyTheFirstIsRegistered) {
    engine::AssetPtr prefab = PatchTemplate();
    engine::GameObject& holder = Create("Holder");
    // Inactive while the list is filled, so the registry does not start with an empty one.
    holder.SetActive(false);
    auto& registry = holder.AddComponent<PatchController>();
    std::vector<engine::GameObject*> placed;
    for (Vector3 at : {Vector3(0.0f), Vector3(500.0f, 0.0f, 0.0f), Vector3(0.0f)}) {
        placed.push_back(engine::Instantiate(*prefab, nullptr, at, engine::kIdentityRotation));
        registry.m_initialPatches.emplace_back(placed.back());
    }
    holder.SetActive(true);
    Frames(1);
    ASSERT_EQ(registry.PatchCount(), 2);
    EXPECT_EQ(registry.Patches(), (std::vector<engine::GameObject*>{placed[0], placed[1]}));
    EXPECT_TRUE(placed[2]->ActiveInHierarchy()) << "the duplicate stays in the scene";
    Player({0.0f, 1.0f, 0.0f});
    // The first and third patches cover the same ground. Had the duplicate been registered, it
    // would be the later one and would be returned here.
    EXPECT_EQ(Events::GetPlayerPatch(), placed[0]);
}

TEST_F(PatchControllerTest, AnInactiveRegistryAnswersNothingAndKeepsItsPatches) {
    Spawn(Vector3(0.0f));
    Registry.GetGameObject().SetActive(false);
    // Deactivating the registry ends its subscription to spawn requests.
    EXPECT_FALSE(Events::OnSpawnPatch.HasSubscribers());
    Registry.GetGameObject().SetActive(true);
    // A refusal means the position is still taken, so the patch list survived the time the
    // registry was inactive.
    EXPECT_FALSE(Events::GetCanSpawnPatch(Vector3(0.0f)));
}

} // namespace

namespace {

// The level loader asks the hub for the first patch as soon as the level's patch template is in.
TEST_F(WorldTestWorld, LoadingALevelLaysItsFirstPatchAtTheOrigin) {
    Assets.Write("Levels/Test",
                 R"({"name": "Level", "components": [{"type": "LevelInfo", "SpawnPoint": "Spawn"}],
        "children": [{"name": "Spawn"}]})");
    // Called to make the patch template available to the loader; the returned handle is not
    // needed.
    PatchTemplate();
    Assets.Write("Vehicles/Test", R"({"name": "Car"})");
    Configs::ShopConfig = samples::Shop({samples::Vehicle("Vehicles/Test", ItemState::Selected)});
    PatchController& registry = Controller();
    Create("Levels").AddComponent<LevelsController>();
    // Gives the registry and the level loader their first frame before the load is requested.
    Frames(1);
    Events::DoLoadCurrentLevel(nullptr);
    // Loading takes several frames, so the patch is not expected right after the request.
    Frames(4);
    ASSERT_EQ(registry.PatchCount(), 1);
    EXPECT_EQ(registry.Patches().front()->GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(registry.Patches().front()->Name(), "Patch");
}

} // namespace
