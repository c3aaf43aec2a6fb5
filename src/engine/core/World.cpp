/*
 * Runs the game frame by frame and owns what lives in it: objects, scenes, services, routines and
 * the clock. Components enter the pass lists through RegisterComponent, and Tick walks those lists
 * in a fixed order, with the handler phases and routine passes in between. Destroy only queues;
 * the queue is worked off near the end of Tick, while DestroyImmediate acts at once. A component
 * that goes leaves a null in its lists, closed up when no pass is running. Hooks and handlers are
 * called through Invoke or Guard, so what they throw is logged and the frame goes on.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
World* g_current = nullptr;
} // namespace

World::World() : m_routines(std::make_unique<RoutineScheduler>(m_clock)) {
    m_scenes.push_back({kPersistentScene, "DontDestroyOnLoad"});
    m_activeScene = CreateScene("Untitled");
    // Worlds can nest: the destructor makes this earlier one current again.
    m_previousCurrent = g_current;
    g_current = this;
}

World::~World() {
    // Objects go first: their OnDisable/OnDestroy may still talk to services.
    while (!m_objects.empty()) {
        // Looked up afresh each round, because destroying one tree can remove many objects and
        // reorder the rest.
        GameObject* root = &m_objects.back()->GetTransform().Root().GetGameObject();
        DestroyNow(*root);
    }
    // Only now, since destroying components still asks the scheduler to stop their routines.
    m_routines.reset();
    // Services go in reverse order, so a later one can still use an earlier one while it is
    // destroyed.
    while (!m_services.empty()) {
        m_services.pop_back();
    }
    if (g_current == this) {
        g_current = m_previousCurrent;
    }
}

World& World::Current() {
    if (!g_current) {
        throw std::logic_error("no world is running");
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    // The serial tells creation order for good, while m_worldIndex is the current place in
    // m_objects and changes when another object is removed.
    created.m_serial = m_nextSerial++;
    created.m_sceneHandle = m_activeScene;
    created.m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    if (parent) {
        created.GetTransform().SetParent(parent, false);
    } else {
        // SetParent reports to the object through OnParentChanged; without a parent no such call
        // comes, so activation is refreshed here.
        created.RefreshActivation();
    }
    return created;
}

void World::Destroy(GameObject& object, float delaySeconds) {
    // Due in game time, so a delay stands still while the time scale is 0. At Time 12.0 a delay of
    // 1.5 is due at the end of the first frame that reaches 13.5; a delay of 0 is due at the next
    // DestroyDue.
    m_pendingDestroy.push_back({RefBase(&object), m_clock.Time + std::max(0.0f, delaySeconds)});
}

void World::Destroy(Component& component, float delaySeconds) {
    m_pendingDestroy.push_back({RefBase(&component), m_clock.Time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    // Takes the whole tree along, from the root down, not just the given object.
    object.GetTransform().Root().GetGameObject().SetSceneRecursive(kPersistentScene);
}

void World::Tick(float unscaledDeltaSeconds) {
    unscaledDeltaSeconds = std::max(0.0f, unscaledDeltaSeconds);
    m_clock.FrameCount += 1;
    m_clock.UnscaledDeltaTime = unscaledDeltaSeconds;
    m_clock.UnscaledTime += unscaledDeltaSeconds;
    // Only game time is capped. With a maximum of 0.1 and a time scale of 0.5, a frame of 0.4 s
    // adds 0.05 to Time but 0.4 to UnscaledTime.
    m_clock.DeltaTime = std::min(unscaledDeltaSeconds, m_clock.MaximumDeltaTime) * m_clock.TimeScale;
    m_clock.Time += m_clock.DeltaTime;

    RunPhase(FramePhase::AssetCompletions);
    RunPhase(FramePhase::Input);
    RunStarts();
    RunFixedSteps();
    // Run again so that components created during the fixed steps have had Start before this
    // frame's Update.
    RunStarts();
    RunHook(kUpdateList, &Component::Update, "Update");
    m_routines->ResumeFrameWaits();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Interpolation);
    RunHook(kLateUpdateList, &Component::LateUpdate, "LateUpdate");
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::InterpolationEnd);
    m_routines->ResumeEndOfFrameWaits();
    RunPhase(FramePhase::EndOfFrame);
    DestroyDue();
    // After DestroyDue, which leaves gaps, and after the last pass over the lists.
    CompactComponents();
}

void World::RunFixedSteps() {
    // The remainder carries over: with steps of 0.02, a frame of 0.05 runs two and keeps 0.01, and
    // a following frame of 0.03 again runs two. When time is scaled to 0 nothing is added.
    m_fixedAccumulator += m_clock.DeltaTime;
    const float frameDelta = m_clock.DeltaTime;
    // Compare with a little slack so 0.02 s of accumulated float frames still makes its tick.
    while (m_fixedAccumulator + 1e-7 >= m_clock.FixedDeltaTime) {
        m_fixedAccumulator -= m_clock.FixedDeltaTime;
        m_clock.FixedTime += m_clock.FixedDeltaTime;
        m_clock.InFixedStep = true;
        // Lets FixedUpdate read the step length as its delta time; the frame's own value is put
        // back after each step for the passes that follow.
        m_clock.DeltaTime = m_clock.FixedDeltaTime;
        RunHook(kFixedUpdateList, &Component::FixedUpdate, "FixedUpdate");
        RunPhase(FramePhase::PhysicsStep);
        m_clock.InFixedStep = false;
        m_clock.DeltaTime = frameDelta;
    }
}

float World::FixedStepFraction() const {
    const double fraction = m_fixedAccumulator / m_clock.FixedDeltaTime;
    // The clamp is needed because the slack in RunFixedSteps can leave the accumulator slightly
    // below 0. With 0.01 left of a 0.02 step the result is 0.5.
    return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

void World::AddFrameHandler(FramePhase phase, const FrameHandler& handler) {
    m_frameHandlers[static_cast<size_t>(phase)] += handler;
}

void World::RemoveFrameHandler(FramePhase phase, const FrameHandler& handler) {
    m_frameHandlers[static_cast<size_t>(phase)] -= handler;
}

void World::NotifyOriginShifted(Vector3 offset) {
    m_originShiftHandlers.ForEachListed(
        [offset](const OriginShiftHandler& handler) { Guard("origin shift", [&] { handler(offset); }); });
}

void World::RunPhase(FramePhase phase) {
    // std::cref lets Guard's std::function refer to the handler without copying it.
    m_frameHandlers[static_cast<size_t>(phase)].ForEachListed(
        [](const FrameHandler& handler) { Guard("frame service", std::cref(handler)); });
}

RoutineHandle World::StartRoutine(Routine routine) {
    return m_routines->Start(std::move(routine), nullptr);
}

void World::RegisterComponent(Component& component) {
    AddToList(kUnstarted, component);
    // A set bit keeps the component out of that list, so an unused hook costs nothing per frame.
    const std::uint8_t unused = component.m_unusedHooks;
    if ((unused & Component::kFixedUpdateUnused) == 0) {
        AddToList(kFixedUpdateList, component);
    }
    if ((unused & Component::kUpdateUnused) == 0) {
        AddToList(kUpdateList, component);
    }
    if ((unused & Component::kLateUpdateUnused) == 0) {
        AddToList(kLateUpdateList, component);
    }
}

void World::AddToList(PassList list, Component& component) {
    // Remembering the slot lets RemoveFromList work without a search.
    component.m_passSlots[list] = m_passLists[list].size();
    m_passLists[list].push_back(&component);
}

void World::RemoveFromList(PassList list, Component& component) {
    size_t& slot = component.m_passSlots[list];
    if (slot != Component::kNoSlot) {
        // Nulled and not erased, because a pass may be walking this list by index and an erase
        // would make it skip a component.
        m_passLists[list][slot] = nullptr;
        slot = Component::kNoSlot;
        m_passListsHaveGaps = true;
    }
}

void World::OnActivated(Component& component) {
    if (component.m_destroyPending) {
        return;
    }
    if (!component.m_awoken) {
        // Set before the call, so Awake runs once even if it throws or activates the component
        // again. It does not depend on m_enabled.
        component.m_awoken = true;
        Invoke(component, &Component::Awake, "Awake");
    }
    // Checked after Awake, which may have disabled the component or its object. The
    // m_enableNotified flag pairs each OnEnable with one OnDisable.
    if (component.m_enabled && !component.m_enableNotified && component.m_gameObject->ActiveInHierarchy()) {
        component.m_enableNotified = true;
        Invoke(component, &Component::OnEnable, "OnEnable");
    }
}

void World::OnDeactivated(Component& component) {
    m_routines->StopOwnedBy(component);
    if (component.m_enableNotified) {
        component.m_enableNotified = false;
        Invoke(component, &Component::OnDisable, "OnDisable");
    }
}

// Components added during the pass start in it.
void World::RunStarts() {
    std::vector<Component*>& unstarted = m_passLists[kUnstarted];
    // Walks by index and reads the size each round, since Start may add components and make the
    // vector reallocate.
    for (size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i];
        // Inactive components stay in the list and are tried again in the next pass.
        if (component && component->IsActiveAndEnabled()) {
            component->m_started = true;
            // Off the list before the call, so a Start that throws is not repeated.
            RemoveFromList(kUnstarted, *component);
            Invoke(*component, &Component::Start, "Start");
        }
    }
}

void World::RunHook(PassList list, void (Component::*hook)(), const char* hookName) {
    // Components added during the pass wait for the next one (they have not started yet).
    const std::vector<Component*>& components = m_passLists[list];
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component && component->m_started && component->IsActiveAndEnabled()) {
            Invoke(*component, hook, hookName);
        }
    }
}

void World::Invoke(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error("{}: {} failed: {}", component.DebugName(), hookName, e.what());
    } catch (...) {
        Log::Error("{}: {} failed", component.DebugName(), hookName);
    }
}

void World::Guard(std::string_view what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("{} failed", what);
    }
}

void World::DestroyDue() {
    // Destruction hooks may queue more; those due now go in the same frame.
    for (bool progressed = true; progressed;) {
        progressed = false;
        TakeDueDestructions();
        // Hooks that call Destroy append to m_pendingDestroy, not to m_due, so this loop's vector
        // does not change under it.
        for (PendingDestroy& pending : m_due) {
            Object* target = pending.Target.GetObject();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
                progressed = true;
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
                progressed = true;
            }
        }
    }
}

void World::TakeDueDestructions() {
    m_due.clear();
    size_t kept = 0;
    for (const PendingDestroy& pending : m_pendingDestroy) {
        if (pending.DueTime > m_clock.Time) {
            // Compacts in place; kept never passes the entry being read. With due times 5, 9 and 6
            // at Time 6, the 9 moves to the front and the other two go to m_due.
            m_pendingDestroy[kept++] = pending;
        } else {
            m_due.push_back(pending);
        }
    }
    m_pendingDestroy.resize(kept);
}

void World::DestroyNow(GameObject& object) {
    if (object.m_destroyPending) {
        return;
    }
    // Set first, so a hook that destroys the same object again returns at once.
    object.m_destroyPending = true;
    object.RefreshActivation(); // OnDisable down the tree
    ForEachChildAsNow(object.GetTransform(), [this](Transform& child) { DestroyNow(child.GetGameObject()); });
    while (!object.m_components.empty()) {
        DestroyNow(*object.m_components.back());
    }
    object.GetTransform().SetParent(nullptr, false);
    // Read only after the children are gone, since their removal may have moved this object to
    // another index.
    size_t index = object.m_worldIndex;
    std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
    if (index + 1 != m_objects.size()) {
        // The last object fills the hole, which avoids shifting the rest: removing index 1 of five
        // moves the one at 4 to 1. The order of m_objects therefore means nothing.
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_worldIndex = index;
    }
    // The object itself dies when `owned` leaves scope, with m_objects already consistent again.
    m_objects.pop_back();
}

void World::DestroyNow(Component& component) {
    if (component.m_destroyPending) {
        return;
    }
    // Comes before the pending flag, so OnDisable is sent first; from then on OnActivated ignores
    // the component.
    OnDeactivated(component);
    component.m_destroyPending = true;
    // A component that never had Awake gets no OnDestroy either.
    if (component.m_awoken) {
        Invoke(component, &Component::OnDestroy, "OnDestroy");
    }
    // Asked a second time because OnDestroy may have started new routines.
    m_routines->StopOwnedBy(component);
    for (size_t list = 0; list < kPassListCount; ++list) {
        RemoveFromList(static_cast<PassList>(list), component);
    }
    component.m_gameObject->RemoveComponent(component);
}

void World::CompactComponents() {
    if (!m_passListsHaveGaps) {
        return;
    }
    for (size_t list = 0; list < kPassListCount; ++list) {
        std::vector<Component*>& components = m_passLists[list];
        std::erase(components, nullptr);
        for (size_t i = 0; i < components.size(); ++i) {
            // Slots must follow the move: if slot 1 of three was empty, the component from slot 2
            // now sits in 1, and a stale number would make RemoveFromList clear the wrong place.
            components[i]->m_passSlots[list] = i;
        }
    }
    m_passListsHaveGaps = false;
}

int World::CreateScene(std::string name) {
    int handle = m_nextSceneHandle++;
    m_scenes.push_back({handle, std::move(name)});
    return handle;
}

// The first scene of that name. The pointer leads into m_scenes, so do not keep it across
// CreateScene or UnloadScene.
const SceneInfo* World::FindScene(std::string_view name) const {
    for (const SceneInfo& scene : m_scenes) {
        if (scene.Name == name) {
            return &scene;
        }
    }
    return nullptr;
}

void World::UnloadScene(int handle) {
    for (GameObject* root : RootObjects(handle)) {
        DestroyNow(*root);
    }
    std::erase_if(m_scenes, [handle](const SceneInfo& s) { return s.Handle == handle; });
}

std::vector<GameObject*> World::RootObjects(int sceneHandle) const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects) {
        if (object->m_sceneHandle == sceneHandle && !object->GetTransform().Parent() &&
            !object->m_destroyPending) {
            roots.push_back(object.get());
        }
    }
    // Sorted by serial, as removals shuffle m_objects; callers get creation order.
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
    return roots;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* best = nullptr;
    for (const auto& object : m_objects) {
        if (object->ActiveInHierarchy() && object->Name() == name &&
            (!best || object->Serial() < best->Serial())) {
            best = object.get();
        }
    }
    return best;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : m_objects) {
        if (object->ActiveInHierarchy() && object->CompareTag(tag)) {
            found.push_back(object.get());
        }
    }
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->Serial() < b->Serial(); });
    return found;
}

} // namespace engine
