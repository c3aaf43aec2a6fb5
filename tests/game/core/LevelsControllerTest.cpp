/*
 * Drives the levels controller through hub requests and checks which level, patch and vehicle end
 * up in the world. The fixture writes small JSON templates to the throwaway assets folder, fills
 * the level and shop configuration and only then creates the controller. LevelFlows repeats the
 * main flows with templates that still have to load and with pooled ones, since callbacks then run
 * in later frames or inside the request. Settle hides that difference, and HubSpy records the
 * order of the events. The plain fixture covers failures and single rules.
 */
#include "game/core/ConfigSamples.h"
#include "game/core/GameTestWorld.h"
#include "game/core/HubSpy.h"

#include "game/core/LevelInfo.h"
#include "game/core/LevelsController.h"
#include "game/data/ResourceLoader.h"

using namespace game;
using samples::Level;
using samples::Vehicle;

namespace {

// SpawnPoint names the child object "Spawn". That child has a position and rotation of its own, so
// a vehicle with zero local values below it has been placed relative to the spawn point and not to
// the level.
constexpr const char* kLevelTemplate = R"({"name": "%NAME%",
    "components": [{"type": "LevelInfo", "SpawnPoint": "Spawn"}],
    "children": [{"name": "Spawn", "transform": {"position": [1, 0, 20], "rotation": [0, 90, 0]}}]})";

std::string LevelTemplate(const std::string& name) {
    // Works on a copy, since replace changes the string in place. The 6 is the length of "%NAME%";
    // if the template lost that marker, find would return npos and replace would throw.
    std::string text = kLevelTemplate;
    return text.replace(text.find("%NAME%"), 6, name);
}

// Two levels with their patches and two vehicles on disk; the first level and vehicle are selected.
class LevelsControllerTest : public GameTestWorld {
protected:
    LevelsControllerTest() {
        Assets.Write("Levels/Harbour", LevelTemplate("Harbour"));
        Assets.Write("Levels/Quarry", LevelTemplate("Quarry"));
        Assets.Write("Patches/Harbour", R"({"name": "HarbourPatch"})");
        Assets.Write("Patches/Quarry", R"({"name": "QuarryPatch"})");
        // The root is deliberately off the origin: the check for a zero local position passes only
        // if placing the vehicle overrides the template's (5, 5, 5).
        Assets.Write("Vehicles/Rookie", R"({"name": "Rookie", "transform": {"position": [5, 5, 5]}})");
        Assets.Write("Vehicles/Cabbie", R"({"name": "Cabbie"})");
        Configs::LevelsConfig =
            samples::Levels({Level("Levels/Harbour", LevelState::Selected, "Patches/Harbour"),
                             Level("Levels/Quarry", LevelState::Unlocked, "Patches/Quarry")});
        Configs::ShopConfig = samples::Shop(
            {Vehicle("Vehicles/Rookie", ItemState::Selected), Vehicle("Vehicles/Cabbie", ItemState::Locked)});
        // Created last, when the files and both configurations are in place for whatever the
        // controller reads as it comes up.
        Controller = &Create("Levels").AddComponent<LevelsController>();
    }

    // Puts every template in the pool, so loads finish inside the requests that start them.
    void Pool() {
        for (const char* path : {"Levels/Harbour", "Levels/Quarry", "Patches/Harbour", "Patches/Quarry",
                                 "Vehicles/Rookie", "Vehicles/Cabbie"}) {
            // No callback is needed, as the load is wanted only for what it leaves in the pool.
            // The frame after the loop lets the loads finish.
            ResourceLoader::Load<engine::GameObject>(path, nullptr);
        }
        Frames(1);
    }

    // Gives "none" instead of following a null level, so a failed comparison prints a readable
    // name and the test does not crash.
    std::string LevelName() const {
        LevelInfo* level = Controller->CurrentLevel();
        return level ? level->GetGameObject().Name() : "none";
    }
    std::string VehicleName() const {
        LevelInfo* level = Controller->CurrentLevel();
        return level && level->Player() ? level->Player()->Name() : "none";
    }
    // Hands over the record and leaves it empty, so the next comparison covers only what happened
    // since this call.
    std::vector<std::string> TakeCalls() { return std::exchange(Spy.Calls, {}); }

    // As a member it is built before the constructor's body runs and so listens before the
    // controller exists. The expected lists rely on a request standing ahead of its effects, even
    // when pooled loads finish inside the raise.
    HubSpy Spy;
    LevelsController* Controller = nullptr;
};

// Each flow runs with templates not yet loaded (they arrive frames later) and with every template
// pooled (the whole flow finishes inside the raise).
class LevelFlows : public LevelsControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (Pooled()) {
            Pool();
        }
    }
    bool Pooled() const { return GetParam(); }
    // Lets the loads finish: nothing to wait for when pooled.
    void Settle() {
        if (!Pooled()) {
            // Three frames are enough for a level, and the patch and vehicle that follow it, to
            // arrive from disk.
            Frames(3);
        }
    }
};

// Gives the two runs readable suffixes, so a failure shows which loading path broke.
std::string PoolName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Pooled" : "FirstLoad";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Templates, LevelFlows, ::testing::Bool(), PoolName);

TEST_P(LevelFlows, TheBackdropPlacesTheCurrentLevelItsFirstPatchAndTheVehicle) {
    Events::DoLoadCurrentLevel(nullptr);
    if (!Pooled()) {
        EXPECT_EQ(LevelName(), "none") << "a first load arrives in a later frame";
    }
    Settle();
    EXPECT_TRUE(Logged.Contains("Level: Levels/Harbour"));
    EXPECT_EQ(LevelName(), "Harbour");
    // The level hangs below the controller's own object.
    EXPECT_EQ(&Controller->CurrentLevel()->GetTransform().Parent()->GetGameObject(),
              &Controller->GetGameObject());
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"LoadCurrentLevel", "SpawnPatch Patches/Harbour at (0, 0, 0)"}));
    ASSERT_EQ(VehicleName(), "Rookie");
    engine::GameObject* vehicle = Controller->CurrentLevel()->Player();
    EXPECT_EQ(vehicle->GetTransform().Parent(), Controller->CurrentLevel()->SpawnPoint.Get());
    EXPECT_EQ(vehicle->GetTransform().LocalPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(vehicle->GetTransform().LocalRotation(), engine::kIdentityRotation);
}

TEST_P(LevelFlows, ThePlayButtonKeepsTheShownLevelAndStartsTheGame) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show. Here it
    // must still be set at the end.
    engine::Ref<engine::GameObject> shown = &Controller->CurrentLevel()->GetGameObject();
    engine::Ref<engine::GameObject> vehicle = Controller->CurrentLevel()->Player();
    TakeCalls();

    // The second request is made from inside the callback of the first, while Harbour is loaded.
    // It names Quarry, yet the shown level stays: the expected list has neither an UnloadLevel nor
    // another SpawnPatch before GameStart.
    Events::DoLoadCurrentLevel([](LevelInfo*) {
        Events::DoLoadLevel("Levels/Quarry", [](LevelInfo* level) {
            if (level) {
                Events::DoFireGameStart();
            }
        });
    });
    Settle();
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"LoadCurrentLevel", "LoadLevel Levels/Quarry", "GameStart"}));
    EXPECT_EQ(Controller->CurrentLevel(), shown->GetComponent<LevelInfo>()) << "a loaded level is kept";
    EXPECT_EQ(Controller->CurrentLevel()->Player(), vehicle.Get()) << "the vehicle is already there";
}

TEST_P(LevelFlows, RestartBuildsAFreshLevelBeforeTheGameStarts) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    engine::Ref<engine::GameObject> old = &Controller->CurrentLevel()->GetGameObject();
    TakeCalls();

    LevelInfo* delivered = nullptr;
    Events::DoUnloadCurrentLevel();
    // The controller lets go of the level at once, although the object itself lasts until the end
    // of a frame.
    EXPECT_EQ(Controller->CurrentLevel(), nullptr);
    Events::DoLoadLevel("Levels/Harbour", [&](LevelInfo* level) {
        delivered = level;
        Events::DoFireGameStart();
    });
    Settle();
    Frames(1); // the old level goes at the end of a frame
    EXPECT_FALSE(old);
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered, Controller->CurrentLevel());
    EXPECT_EQ(VehicleName(), "Rookie");
    // SpawnPatch stands before GameStart, which the callback fires, so the callback is called only
    // after the patch has been requested.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"UnloadLevel", "LoadLevel Levels/Harbour",
                                        "SpawnPatch Patches/Harbour at (0, 0, 0)", "GameStart"}));
}

TEST_P(LevelFlows, ReturningHomeBuildsAFreshBackdrop) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    engine::Ref<engine::GameObject> old = &Controller->CurrentLevel()->GetGameObject();
    Events::DoUnloadCurrentLevel();
    // Asked for in the same frame as the unload, so the old level may still exist while the new
    // one is being built.
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(LevelName(), "Harbour");
    EXPECT_EQ(VehicleName(), "Rookie");
}

TEST_P(LevelFlows, ClickingAnotherLevelReplacesTheShownOne) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    engine::Ref<engine::GameObject> harbour = &Controller->CurrentLevel()->GetGameObject();
    TakeCalls();

    Events::ClickLevel(Configs::LevelsConfig->Levels[1]);
    Settle();
    Frames(1);
    EXPECT_FALSE(harbour) << "the old level and its vehicle are destroyed";
    EXPECT_EQ(LevelName(), "Quarry");
    EXPECT_EQ(VehicleName(), "Rookie");
    // The spy does not listen to level clicks, so the list holds just the patch of the new level.
    // A click also replaces the level without raising UnloadLevel.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"SpawnPatch Patches/Quarry at (0, 0, 0)"}));
}

TEST_P(LevelFlows, ClickingTheShownLevelDoesNotReloadIt) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    LevelInfo* shown = Controller->CurrentLevel();
    TakeCalls();
    Events::ClickLevel(Configs::LevelsConfig->Levels[0]);
    Settle();
    Frames(1);
    EXPECT_EQ(Controller->CurrentLevel(), shown);
    // Equal pointers alone might hide a reload that reused the address. A reload would also have
    // requested the patch again, and no such call is recorded.
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_P(LevelFlows, TheShopPreviewSwapsTheVehicle) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    engine::Ref<engine::GameObject> rookie = Controller->CurrentLevel()->Player();
    Events::DoFireOnItemClicked(Configs::ShopConfig->Items[1]);
    Settle();
    // Checked before the extra frame: the new vehicle already counts as the player while the old
    // one may still await its destruction.
    EXPECT_EQ(VehicleName(), "Cabbie") << "owned or not, the clicked vehicle is shown";
    Frames(1);
    EXPECT_FALSE(rookie);
}

TEST_P(LevelFlows, LoadingAnotherKeyKeepsTheLoadedLevelAndStillCallsBack) {
    Events::DoLoadCurrentLevel(nullptr);
    Settle();
    LevelInfo* delivered = nullptr;
    Events::DoLoadLevel("Levels/Quarry", [&](LevelInfo* level) { delivered = level; });
    Settle();
    EXPECT_EQ(LevelName(), "Harbour");
    // The callback gets the level that is really there, Harbour, and not null for the Quarry that
    // was asked for.
    EXPECT_EQ(delivered, Controller->CurrentLevel());
}

TEST_F(LevelsControllerTest, ASecondVehicleIsNotPlacedWhileOneIsThere) {
    Pool();
    Events::DoLoadCurrentLevel(nullptr);
    LevelInfo* level = Controller->CurrentLevel();
    ASSERT_NE(level, nullptr);
    engine::GameObject* rookie = level->Player();
    // Called directly on the level with a pooled template, so only the level's own check can
    // refuse the second vehicle.
    level->SpawnPlayer(ResourceLoader::GetResource("Vehicles/Cabbie"));
    EXPECT_EQ(level->Player(), rookie);
    // The template gives the spawn point no children, so the single child is the first vehicle.
    EXPECT_EQ(level->SpawnPoint->ChildCount(), 1);
}

TEST_F(LevelsControllerTest, AWinCompletesTheLastPlacedLevelEvenAfterItWasUnloaded) {
    Pool();
    Events::DoLoadCurrentLevel(nullptr);
    Events::DoUnloadCurrentLevel();
    // No level is loaded at this point, so the win must be credited to Harbour from what the
    // controller remembers. The selection then moves on to the second level, Quarry.
    Events::DoFireGameWon();
    const LevelData& harbour = Configs::LevelsConfig->Levels[0];
    EXPECT_EQ(harbour.GetLevelState(), LevelState::Completed);
    EXPECT_EQ(harbour.GetStarsCount(), 3);
    EXPECT_EQ(Configs::LevelsConfig->GetCurrentLevel(), &Configs::LevelsConfig->Levels[1]);
}

TEST_F(LevelsControllerTest, WithoutASelectedLevelLoadingFailsWithAnErrorAndTheGameGoesOn) {
    Configs::LevelsConfig =
        samples::Levels({Level("Levels/Harbour", LevelState::Unlocked, "Patches/Harbour")});
    Configs::LevelsConfig->Levels[0].UnselectLevel(); // the start selected it; nothing is selected now
    // The request comes from a component's Start and not from the test body, so the failure has to
    // be handled by the world that runs the component: it must end as a logged error while the
    // frames go on.
    struct Asker : engine::Component {
        void Start() override { Events::DoLoadCurrentLevel(nullptr); }
    };
    Create("Asker").AddComponent<Asker>();
    Frames(3);
    EXPECT_TRUE(Logged.ContainsError("no level is Selected"));
    EXPECT_EQ(Controller->CurrentLevel(), nullptr);
}

TEST_F(LevelsControllerTest, AMissingVehicleTemplateIsReportedAndTheLevelStays) {
    // No file was written for this vehicle, so the level arrives and only the vehicle is lacking.
    Configs::ShopConfig = samples::Shop({Vehicle("Vehicles/Ghost", ItemState::Selected)});
    Events::DoLoadCurrentLevel(nullptr);
    Frames(3);
    EXPECT_EQ(LevelName(), "Harbour");
    EXPECT_EQ(VehicleName(), "none");
    EXPECT_TRUE(Logged.ContainsError("no vehicle template to place"));
}

TEST_F(LevelsControllerTest, AMissingLevelTemplateIsReported) {
    // The patch exists and the level template does not, so the error can only concern the level.
    Configs::LevelsConfig =
        samples::Levels({Level("Levels/Atlantis", LevelState::Selected, "Patches/Harbour")});
    Events::DoLoadCurrentLevel(nullptr);
    Frames(2);
    EXPECT_EQ(Controller->CurrentLevel(), nullptr);
    EXPECT_TRUE(Logged.ContainsError("no level template with a LevelInfo at \"Levels/Atlantis\""));
}

TEST_F(LevelsControllerTest, SpawningAnObjectInTheLevelOnlyPoolsIt) {
    Pool();
    // Written after Pool ran, so the cone is not pooled yet and its presence later must come from
    // the event.
    Assets.Write("Props/Cone", R"({"name": "Cone"})");
    Events::SpawnObjectInLevel("Props/Cone");
    EXPECT_EQ(ResourceLoader::GetResource("Props/Cone"), nullptr) << "no level yet: nothing is loaded";
    Events::DoLoadCurrentLevel(nullptr);
    Events::SpawnObjectInLevel("Props/Cone");
    Frames(1);
    EXPECT_NE(ResourceLoader::GetResource("Props/Cone"), nullptr);
    // The template was loaded, but no object was made from it in the world.
    EXPECT_EQ(TheWorld->Find("Cone"), nullptr);
}

TEST_F(LevelsControllerTest, AnInactiveControllerLeavesTheHubAlone) {
    Controller->GetGameObject().SetActive(false);
    Events::DoLoadCurrentLevel(nullptr);
    // As many frames as a first load needs, so an empty result means that nothing was started and
    // not that it is late.
    Frames(3);
    EXPECT_EQ(Controller->CurrentLevel(), nullptr);
    EXPECT_FALSE(Logged.Contains("Level: Levels/Harbour"));
}
