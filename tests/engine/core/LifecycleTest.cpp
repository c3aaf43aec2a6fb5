/*
 * Checks when the world calls component hooks and when destroyed objects disappear. Recorders
 * write each hook into the fixture's journal; a test performs a step, takes the journal and
 * compares the entries in order. Some changes act at once, such as activation, DestroyImmediate
 * and unloading a scene, while Start, updates and Destroy wait for a frame. The last tests check
 * that components may be left out of a per-frame pass only if no class in their inheritance
 * overrides that hook.
 */
#include "engine/core/Recorder.h"
#include "support/HeadlessWorld.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Ref;
using ::testing::ElementsAre;

namespace {

class Lifecycle : public HeadlessWorld {
protected:
    // The journal must outlive the world: objects still report OnDisable/OnDestroy as it goes.
    ~Lifecycle() override { TheWorld.reset(); }

    std::vector<std::string> Journal;

    Recorder& Record(engine::GameObject& object) { return object.AddComponent<Recorder>(Journal); }
    // Empties the journal in place and returns what was in it. The recorders keep a reference to
    // this vector, so it must stay the same object; each check then sees only what happened since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(Journal, {}); }
};

TEST_F(Lifecycle, AwakeAndEnableRunAtOnceStartWaitsForTheFrameAndPrecedesUpdate) {
    engine::GameObject& car = Create("Car");
    Record(car);
    EXPECT_THAT(Take(), ElementsAre("Car.Awake", "Car.OnEnable"));

    TheWorld->GetClock().FixedDeltaTime = 1.0f / 60.0f; // one physics tick per frame
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Car.Start", "Car.FixedUpdate", "Car.Update", "Car.LateUpdate"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsActiveDescendantsAtOnce) {
    engine::GameObject& root = Create("Root");
    engine::GameObject& child = Create("Child", &root);
    engine::GameObject& sleeping = Create("Sleeping", &root);
    sleeping.SetActive(false);
    Record(root);
    Record(child);
    Record(sleeping); // inactive: no hooks yet
    Take();

    root.SetActive(false);
    // Parent first, then child. Sleeping is absent because it was never active.
    EXPECT_THAT(Take(), ElementsAre("Root.OnDisable", "Child.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent, which is why it comes back by itself when
    // the root is switched on again.
    EXPECT_TRUE(child.ActiveSelf());

    root.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Root.OnEnable", "Child.OnEnable"));

    // Its recorder has been waiting since it was added, and the root's switching off and on did
    // not wake it. Awake comes only now, with the object's first activation.
    sleeping.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Sleeping.Awake", "Sleeping.OnEnable"));
}

TEST_F(Lifecycle, StartRunsOnceAndNothingUpdatesWhileInactive) {
    engine::GameObject& car = Create("Car");
    Record(car);
    Frames(1);
    car.SetActive(false);
    Take();
    Frames(3);
    EXPECT_TRUE(Take().empty());
    car.SetActive(true);
    Frames(1);
    auto seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Car.Start"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Car.Update"), 1);
}

TEST_F(Lifecycle, DisabledComponentSkipsItsHooksButStillWakes) {
    engine::GameObject& car = Create("Car");
    car.SetActive(false);
    Recorder& recorder = Record(car);
    // Has to happen while the object is inactive; on an active object OnEnable would already have
    // run when the recorder was added.
    recorder.SetEnabled(false);
    car.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Car.Awake"));
    Frames(2);
    // Neither Start nor any update may reach a component that is disabled, even though it has been
    // woken.
    EXPECT_TRUE(Take().empty());
    recorder.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("Car.OnEnable"));
}

// Handles are read inline from the slot table: they must stay right while it grows and slots are reused.
TEST_F(Lifecycle, RefsStayTrueWhileObjectsComeAndGoAndSlotsAreReused) {
    engine::GameObject& kept = Create("Kept");
    Ref<engine::GameObject> keptRef = &kept;
    engine::GameObject& gone = Create("Gone");
    Ref<engine::GameObject> goneRef = &gone;
    TheWorld->DestroyImmediate(gone);
    std::vector<Ref<engine::GameObject>> many;
    many.reserve(5000);
    for (int i = 0; i < 5000; ++i) { // enough to take the freed slot and to grow the table many times
        many.emplace_back(&Create("Many"));
    }
    // The freed slot may now hold a new object. The old handle must still read null and not point
    // to the newcomer.
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(keptRef.Get(), &kept);
    EXPECT_TRUE(std::all_of(many.begin(), many.end(), [](const auto& ref) { return ref.Get() != nullptr; }));
    TheWorld->DestroyImmediate(*many.front());
    EXPECT_FALSE(many.front());
    EXPECT_TRUE(many.back());
    EXPECT_FALSE(Ref<engine::GameObject>());
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
    engine::GameObject& root = Create("Root");
    engine::GameObject& child = Create("Child", &root);
    Recorder& recorder = Record(child);
    Ref<engine::GameObject> rootRef = &root;
    Ref<engine::GameObject> childRef = &child;
    Ref<Recorder> recorderRef = &recorder;
    Take();

    TheWorld->Destroy(root);
    // Destroy only marks the object: until the frame has run, handles to it and to its components
    // stay valid.
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(recorderRef);
    Frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef.Get(), nullptr);
    auto seen = Take();
    // The frame also wrote Start and update entries before the end, so only the last two are
    // compared. The size is asserted first because size() - 2 is unsigned and would wrap around on
    // a shorter journal.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "Child.OnDisable");
    EXPECT_EQ(seen.back(), "Child.OnDestroy");
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    engine::GameObject& shell = Create("Shell");
    Ref<engine::GameObject> ref = &shell;
    TheWorld->Destroy(shell, 1.0f);
    // At scale 0 the five real seconds below add no game time, so the one-second delay does not
    // move.
    TheWorld->GetClock().TimeScale = 0.0f;
    Seconds(5);
    EXPECT_TRUE(ref) << "paused game time must not run the delay";
    TheWorld->GetClock().TimeScale = 1.0f;
    Seconds(0.9);
    EXPECT_TRUE(ref);
    // Brings the game time to 1.1 seconds. Stopping at 0.9 and 1.1 keeps the check clear of
    // rounding in the summed frame times.
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    engine::GameObject& car = Create("Car");
    Ref<Recorder> recorder = &Record(car);
    Take();
    TheWorld->Destroy(*recorder);
    Frames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(car.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Take().back(), "Car.OnDestroy");
}

// Fails in every Update, to show that one component's exception does not stop the others.
class Throwing : public engine::Component {
public:
    // This name appears in the logged error, in brackets after the object's name.
    std::string_view TypeName() const override { return "Throwing"; }
    void Update() override { throw std::runtime_error("wheel fell off"); }
};

TEST_F(Lifecycle, AFaultInAHookIsLoggedAndTheFrameGoesOn) {
    Create("Broken").AddComponent<Throwing>();
    Record(Create("Healthy"));
    Frames(2);
    // Two frames, two updates: the fault next to it must not cost the healthy object either of
    // them.
    EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "Healthy.Update"), 2);
    EXPECT_TRUE(Logged.ContainsError("Broken (Throwing): Update failed: wheel fell off"));
}

TEST_F(Lifecycle, DontDestroyOnLoadKeepsAnObjectAcrossASceneUnload) {
    engine::GameObject& controller = Create("Controller");
    engine::GameObject& scenery = Create("Scenery");
    Ref<engine::GameObject> kept = &controller;
    Ref<engine::GameObject> gone = &scenery;
    TheWorld->DontDestroyOnLoad(controller);
    TheWorld->UnloadScene(TheWorld->ActiveScene());
    // No frame is stepped in between, so the unload itself has to remove the scenery.
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_EQ(TheWorld->RootObjects(engine::World::kPersistentScene).size(), 1u);
}

TEST_F(Lifecycle, PhysicsTicksFollowScaledTime) {
    struct Case {
        float TimeScale;
        int ExpectedTicks; // in one second of real time at 50 ticks per game second
    };
    for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.1f, 5}, Case{0.0f, 0}}) {
        // Ends the old world before the next one is built; the assignment alone would have both
        // alive for a moment. A new world for each case also keeps left-over tick time out of the
        // next count.
        TheWorld.reset();
        TheWorld = std::make_unique<engine::World>();
        engine::GameObject& body = Create("Body");
        Record(body);
        TheWorld->GetClock().TimeScale = c.TimeScale;
        // Drops the last hooks of the previous world's body together with the first ones of the
        // new body.
        Journal.clear();
        Seconds(1.0);
        // Expected ticks are 50 times the scale, so a scale of 0.1 leaves 0.1 game seconds and 5
        // ticks.
        EXPECT_EQ(std::count(Journal.begin(), Journal.end(), "Body.FixedUpdate"), c.ExpectedTicks)
            << "time scale " << c.TimeScale;
    }
}

} // namespace

namespace {

// Per-frame hooks declared at different depths: the frame passes skip only what no class overrides.
class LateOnly : public engine::Component {
public:
    explicit LateOnly(std::vector<std::string>& journal) : Journal(journal) {}
    void LateUpdate() override { Journal.push_back(GetGameObject().Name() + ".LateUpdate"); }
    std::vector<std::string>& Journal;
};

// Overrides Update itself but only inherits LateUpdate, so looking at the last class alone would
// miss a hook that has to run.
class UpdateBelow : public LateOnly {
public:
    using LateOnly::LateOnly;
    void Update() override { Journal.push_back(GetGameObject().Name() + ".Update"); }
};

class Quiet : public engine::Component {};

} // namespace

TEST(FrameHooks, AClassSkipsOnlyTheHooksNoClassOnItsWayOverrides) {
    using engine::Component;
    EXPECT_EQ(Component::UnusedHooksOf<Quiet>(),
              Component::kUpdateUnused | Component::kFixedUpdateUnused | Component::kLateUpdateUnused);
    EXPECT_EQ(Component::UnusedHooksOf<LateOnly>(), Component::kUpdateUnused | Component::kFixedUpdateUnused);
    EXPECT_EQ(Component::UnusedHooksOf<UpdateBelow>(), Component::kFixedUpdateUnused);
    // The recorder overrides all three per-frame hooks, so no flag is left.
    EXPECT_EQ(Component::UnusedHooksOf<Recorder>(), 0);
}

TEST_F(Lifecycle, HooksOverriddenAnywhereOnTheWayRunAmongComponentsThatHaveNone) {
    engine::GameObject& car = Create("Car");
    car.AddComponent<Quiet>();
    car.AddComponent<UpdateBelow>(Journal);
    Create("Other").AddComponent<Quiet>();
    car.AddComponent(std::make_unique<LateOnly>(Journal)); // of a type the world does not know
    Frames(1);
    // One LateUpdate is inherited by UpdateBelow, the other is LateOnly's own. The journal names
    // only the object, so the order of these two is not checked.
    EXPECT_THAT(Take(), ElementsAre("Car.Update", "Car.LateUpdate", "Car.LateUpdate"));
}
