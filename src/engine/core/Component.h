#pragma once

#include "engine/core/Object.h"

#include <string>
#include <string_view>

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

private:
    friend class GameObject;
    friend class World;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false; // OnEnable ran and OnDisable is owed
    bool m_destroyPending = false;
    size_t m_worldIndex = 0; // position in the world's update list
};

} // namespace engine
