#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Routine;
struct RoutineHandle;
class Transform;
class World;
class FieldVisitor;
class Collider;
struct Collision;

// The per-frame hooks a component type has, so the world calls only those that do something.
enum FrameHook : unsigned {
    kFixedUpdateHook = 1u,
    kUpdateHook = 2u,
    kLateUpdateHook = 4u,
    kAllFrameHooks = 7u
};

// Behaviour attached to a game object. Hooks run only while the component is enabled and its
// object is active in the hierarchy; the world calls them and logs anything they throw.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The registered type name, as templates write it.
    virtual std::string_view TypeName() const { return "Component"; }
    // Which of FixedUpdate, Update and LateUpdate the type overrides (ENGINE_COMPONENT works it
    // out); without that knowledge, all of them.
    virtual unsigned FrameHooks() const { return kAllFrameHooks; }
    // Names every designer-set field; loading, validation and the overlay all go through it.
    virtual void Describe(FieldVisitor& visitor);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Runs the routine up to its first wait now; it stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T> T* GetComponent() const;

    // "Object/Path (TypeName)", for log lines.
    std::string DebugName() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false; // OnEnable ran and OnDisable is owed
    bool m_destroyPending = false;
    // Position in each of the world's hook lists (unstarted, then one per frame hook), or kNoSlot.
    static constexpr size_t kNoSlot = ~size_t{0};
    std::array<size_t, 4> m_hookSlots{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
};

// The frame hooks T declares or inherits from a class below Component: a hook that T names is
// Component's own exactly when T and its bases leave it alone.
template <class T> constexpr unsigned FrameHooksOf() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        hooks |= kFixedUpdateHook;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        hooks |= kUpdateHook;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        hooks |= kLateUpdateHook;
    }
    return hooks;
}

} // namespace engine
