#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A named thing in a scene: a transform, a tag, a layer, an active flag and components.
// The world owns it; game code holds Ref<GameObject>.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return *m_world; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // OnEnable / OnDisable run at once on this object and its descendants whose state changes.
    void SetActive(bool active);

    int SceneHandle() const { return m_sceneHandle; }
    // "Root/Child/This", for log lines and lookups.
    std::string Path() const;
    std::uint64_t Serial() const { return m_serial; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(Component::Make<T>(std::forward<Args>(args)...)));
    }
    // Awake and OnEnable run before this returns when the object is active.
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T> T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->m_destroyPending) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class World;
    friend class Transform;

    // Recomputes the hierarchy flag and runs the hooks it owes; recurses into the children.
    void RefreshActivation();
    // A child lives in its parent's scene and is active only as far as its parent is.
    void OnParentChanged();
    void SetSceneRecursive(int sceneHandle);
    void RemoveComponent(Component& component);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    int m_sceneHandle = 0;
    std::uint64_t m_serial = 0;
    size_t m_worldIndex = 0; // position in the world's object list
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : m_transform.Children()) {
        if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (Transform* child : m_transform.Children()) {
        for (T* deeper : child->GetGameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(deeper);
        }
    }
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &m_transform; at; at = at->Parent()) {
        if (T* found = at->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
