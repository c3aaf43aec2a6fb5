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
    // A new T that the world's frame passes skip for the hooks it leaves alone.
    template <class T, class... Args> static std::unique_ptr<T> Make(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component&>(*component).m_unusedHooks = UnusedHooksOf<T>();
        return component;
    }

private:
    friend class GameObject;
    friend class World;

    std::uint8_t m_unusedHooks = 0; // unknown type: every hook is called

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
