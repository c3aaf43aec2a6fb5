/*
 * Keeps an object's active state, scene handle and components in step with its place in the
 * transform tree. SetActive and OnParentChanged both end in RefreshActivation, which derives the
 * effective flag, has the world notify the components and then descends to the children. Layer and
 * parent changes also raise the world's hierarchy version.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    m_layer = std::clamp(layer, 0, 31);
    ++m_world->m_hierarchyVersion;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    RefreshActivation();
}

std::string GameObject::Path() const {
    std::string path = m_name;
    for (const Transform* at = m_transform.Parent(); at; at = at->Parent()) {
        path = at->GetGameObject().Name() + "/" + path;
    }
    return path;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.m_gameObject = this;
    m_components.push_back(std::move(component));
    // Owner and list entry are set by now, so code the world runs can reach the object and find
    // this component on it.
    m_world->RegisterComponent(added);
    if (m_activeInHierarchy) {
        m_world->OnActivated(added);
    }
    return added;
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != m_components.end()) {
        m_components.erase(it);
    }
}

void GameObject::RefreshActivation() {
    const Transform* parent = m_transform.Parent();
    // The parent's flag already accounts for its own ancestors, so looking one level up is enough.
    bool active =
        m_activeSelf && !m_destroyPending && (!parent || parent->GetGameObject().m_activeInHierarchy);
    if (active != m_activeInHierarchy) {
        // Stored before the hooks run, so a nested call made by a hook compares against the new
        // state.
        m_activeInHierarchy = active;
        // Index loop: a hook may add components to this object.
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component& component = *m_components[i];
            if (active) {
                m_world->OnActivated(component);
            } else {
                m_world->OnDeactivated(component);
            }
            if (m_activeInHierarchy != active) {
                return; // a hook flipped this object again; that call finished the work
            }
        }
    }
    m_world->ForEachChildAsNow(m_transform,
                               [](Transform& child) { child.GetGameObject().RefreshActivation(); });
}

void GameObject::OnParentChanged() {
    ++m_world->m_hierarchyVersion;
    if (const Transform* parent = m_transform.Parent()) {
        // The scene handle goes down the subtree first, so hooks run by RefreshActivation already
        // see the new one. An object left without a parent keeps its handle.
        SetSceneRecursive(parent->GetGameObject().m_sceneHandle);
    }
    RefreshActivation();
}

void GameObject::SetSceneRecursive(int sceneHandle) {
    m_sceneHandle = sceneHandle;
    for (Transform* child : m_transform.Children()) {
        child->GetGameObject().SetSceneRecursive(sceneHandle);
    }
}

} // namespace engine
