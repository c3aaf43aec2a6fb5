#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class GameObject;
class Routine;
struct RoutineHandle;
class Transform;
class World;
class FieldVisitor;
class Collider;
struct Collision;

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

    // The per-frame hooks the class leaves as they are; the world's frame passes leave it out of those.
    static constexpr std::uint8_t kUpdateUnused = 2;
    static constexpr std::uint8_t kFixedUpdateUnused = 4;
    static constexpr std::uint8_t kLateUpdateUnused = 8;
    // Which per-frame hooks T does not override, seen from the type: naming a hook no class between
    // Component and T declares finds Component's own.
    template <class T> static constexpr std::uint8_t UnusedHooksOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Hook> ? kUpdateUnused : 0) |
               (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? kFixedUpdateUnused : 0) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? kLateUpdateUnused : 0);
    }
    // The contact hooks, the same way: contacts that last call their Stay hooks every physics step, and
    // most components have none.
    static constexpr std::uint8_t kCollisionEnterUnused = 1;
    static constexpr std::uint8_t kCollisionStayUnused = 2;
    static constexpr std::uint8_t kCollisionExitUnused = 4;
    static constexpr std::uint8_t kTriggerEnterUnused = 8;
    static constexpr std::uint8_t kTriggerStayUnused = 16;
    static constexpr std::uint8_t kTriggerExitUnused = 32;
    template <class T> static constexpr std::uint8_t UnusedContactHooksOf() {
        using CollisionHook = void (Component::*)(const Collision&);
        using TriggerHook = void (Component::*)(Collider&);
        return (std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ? kCollisionEnterUnused : 0) |
               (std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ? kCollisionStayUnused : 0) |
               (std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook> ? kCollisionExitUnused : 0) |
               (std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ? kTriggerEnterUnused : 0) |
               (std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ? kTriggerStayUnused : 0) |
               (std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ? kTriggerExitUnused : 0);
    }
    // Whether the contact hook (one of the k...Unused bits) may do something for this component.
    bool MayUseContactHook(std::uint8_t hook) const { return (m_unusedContactHooks & hook) == 0; }

    // A new T that the world's frame passes and the contact hooks skip for the hooks it leaves alone.
    template <class T, class... Args> static std::unique_ptr<T> Make(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).m_unusedHooks = UnusedHooksOf<T>();
        static_cast<Component&>(*component).m_unusedContactHooks = UnusedContactHooksOf<T>();
        return component;
    }

private:
    friend class GameObject;
    friend class World;

    std::uint8_t m_unusedHooks = 0; // unknown type: every hook is called
    std::uint8_t m_unusedContactHooks = 0;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false; // OnEnable ran and OnDisable is owed
    bool m_destroyPending = false;
    // Position in each of the world's pass lists (see World::PassList), or kNoSlot when not in it.
    static constexpr size_t kNoSlot = ~size_t{0};
    std::array<size_t, 4> m_passSlots{kNoSlot, kNoSlot, kNoSlot, kNoSlot};
};

} // namespace engine
