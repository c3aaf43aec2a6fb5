#pragma once

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerList.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Routine;
class RoutineScheduler;
struct RoutineHandle;

// Points in the frame where services (assets, input, physics, tweens, rendering) do their work.
enum class FramePhase {
    AssetCompletions, // first: loads finished since the last frame report in
    Input,
    PhysicsStep,      // once per physics tick, after FixedUpdate
    Tweens,           // after Update and routines
    Interpolation,    // before LateUpdate: moving bodies take the pose the frame shows
    Render,           // after LateUpdate
    InterpolationEnd, // after Render: bodies are back at their simulated poses
    EndOfFrame,       // after end-of-frame routines
    Count
};

// A per-world service created on first use (tweens, physics, scenes...). Destroyed after the objects.
class WorldService {
public:
    virtual ~WorldService() = default;
};

struct SceneInfo {
    int Handle = 0;
    std::string Name;
};

// Owns every scene object and runs the frame. One world is current at a time; the game has one,
// and every test makes its own.
class World {
public:
    static constexpr int kPersistentScene = 0; // objects kept across scene loads

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    Clock& GetClock() { return m_clock; }
    const Clock& GetClock() const { return m_clock; }
    // How far game time has run past the last physics tick, in ticks (0 to 1).
    float FixedStepFraction() const;

    // Created in the active scene, active, at the origin.
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Takes effect at the end of the frame, or after the delay in game time.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    // At once; for unloading whole scenes and tearing down.
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // Runs one frame that lasted `unscaledDeltaSeconds` of real time.
    void Tick(float unscaledDeltaSeconds);

    // A service's work at a point of the frame; removed with the same object and member.
    using FrameHandler = Delegate<void()>;
    void AddFrameHandler(FramePhase phase, const FrameHandler& handler);
    void RemoveFrameHandler(FramePhase phase, const FrameHandler& handler);

    // A shift of the origin: whoever moved the scene by -offset announces it, and everything that keeps
    // world positions of its own (physics, registries) moves them too.
    using OriginShiftHandler = Delegate<void(Vector3)>;
    void AddOriginShiftHandler(const OriginShiftHandler& handler) { m_originShiftHandlers += handler; }
    void RemoveOriginShiftHandler(const OriginShiftHandler& handler) { m_originShiftHandlers -= handler; }
    void NotifyOriginShifted(Vector3 offset);

    // A routine owned by no object; it runs until it ends or the world goes.
    RoutineHandle StartRoutine(Routine routine);
    RoutineScheduler& Routines() { return *m_routines; }

    template <class S> S& Service() {
        for (auto& [type, service] : m_services) {
            if (type == typeid(S)) {
                return static_cast<S&>(*service);
            }
        }
        auto created = std::make_unique<S>(*this);
        S& ref = *created;
        m_services.emplace_back(typeid(S), std::move(created));
        return ref;
    }
    template <class S> S* FindService() {
        for (auto& [type, service] : m_services) {
            if (type == typeid(S)) {
                return static_cast<S*>(service.get());
            }
        }
        return nullptr;
    }

    // Scenes: the world always has the persistent scene and one active scene.
    int CreateScene(std::string name);
    void SetActiveScene(int handle) { m_activeScene = handle; }
    int ActiveScene() const { return m_activeScene; }
    const std::vector<SceneInfo>& Scenes() const { return m_scenes; }
    const SceneInfo* FindScene(std::string_view name) const;
    // Destroys the scene's objects at once and forgets it.
    void UnloadScene(int handle);
    std::vector<GameObject*> RootObjects(int sceneHandle) const;

    // Lookups over active objects; the oldest match wins, so results never depend on list order.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const {
        T* best = nullptr;
        std::uint64_t bestSerial = 0;
        for (const auto& object : m_objects) {
            if (object->ActiveInHierarchy() && (!best || object->Serial() < bestSerial)) {
                if (T* found = object->template GetComponent<T>()) {
                    best = found;
                    bestSerial = object->Serial();
                }
            }
        }
        return best;
    }
    size_t ObjectCount() const { return m_objects.size(); }
    // Changes whenever an object changes parent or layer, so services can skip looking for such changes.
    std::uint64_t HierarchyVersion() const { return m_hierarchyVersion; }

    // Runs a hook and logs what it throws, naming the component, so the frame goes on.
    void Invoke(Component& component, void (Component::*hook)(), const char* hookName);
    // The same boundary for anything else the engine calls back into.
    static void Guard(std::string_view what, const std::function<void()>& call);

private:
    friend class GameObject;
    friend class Component;

    struct PendingDestroy {
        RefBase Target;
        double DueTime; // game time
    };

    void RegisterComponent(Component& component);
    void OnActivated(Component& component);
    void OnDeactivated(Component& component);
    void RunPhase(FramePhase phase);
    void RunStarts();
    // The components each frame pass walks, in creation order: those not started yet, then those whose
    // class has the pass's hook. A pass never visits a component with nothing to do in it.
    enum PassList : size_t { kUnstarted, kFixedUpdateList, kUpdateList, kLateUpdateList, kPassListCount };
    void RunHook(PassList list, void (Component::*hook)(), const char* hookName);
    void AddToList(PassList list, Component& component);
    void RemoveFromList(PassList list, Component& component);
    void RunFixedSteps();
    void DestroyDue();
    // Moves the destructions due by now, in their order, from the pending list to m_due.
    void TakeDueDestructions();
    void DestroyNow(GameObject& object);
    // Calls `visit` on each of the transform's children as they are now: hooks it runs may re-parent or
    // destroy them. The copy lives on a stack the world keeps, so walking a tree allocates nothing.
    template <class Visit> void ForEachChildAsNow(const Transform& transform, Visit&& visit);
    void DestroyNow(Component& component);
    void CompactComponents();

    Clock m_clock;
    double m_fixedAccumulator = 0.0;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    // Null where a component left, until compacted. Components with nothing to do each frame (colliders,
    // meshes, triggers) are in none but the first, and leave it on their first frame.
    std::array<std::vector<Component*>, kPassListCount> m_passLists;
    bool m_passListsHaveGaps = false;
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<PendingDestroy> m_due;
    std::vector<Transform*> m_childStack;
    std::array<HandlerList<void()>, static_cast<size_t>(FramePhase::Count)> m_frameHandlers;
    HandlerList<void(Vector3)> m_originShiftHandlers;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> m_services;
    std::vector<SceneInfo> m_scenes;
    int m_activeScene = 0;
    int m_nextSceneHandle = 1;
    std::uint64_t m_nextSerial = 1;
    std::uint64_t m_hierarchyVersion = 0;
    World* m_previousCurrent = nullptr;
};

template <class Visit> void World::ForEachChildAsNow(const Transform& transform, Visit&& visit) {
    const size_t start = m_childStack.size();
    m_childStack.insert(m_childStack.end(), transform.Children().begin(), transform.Children().end());
    const size_t end = m_childStack.size();
    // By index: nested walks push above `end` and leave again before returning.
    for (size_t i = start; i < end; ++i) {
        visit(*m_childStack[i]);
    }
    m_childStack.resize(start);
}

} // namespace engine
