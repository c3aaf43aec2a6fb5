#pragma once

#include "engine/core/Object.h"
#include "engine/math/Types.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale relative to the parent; world values are derived and cached until
// this transform or an ancestor changes.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner);

    GameObject& GetGameObject() const { return *m_gameObject; }

    Vector3 LocalPosition() const { return m_localPosition; }
    Quaternion LocalRotation() const { return m_localRotation; }
    Vector3 LocalScale() const { return m_localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees);
    // Puts back a local pose read earlier from LocalPosition() and LocalRotation(), bit for bit: the
    // rotation is taken as it is, not normalized again.
    void RestoreLocalPose(Vector3 position, Quaternion rotation);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vector3 target, Vector3 up = {0.0f, 1.0f, 0.0f});

    Transform* Parent() const { return m_parent; }
    // Keeps the world pose by default, as re-parenting a thing in the scene should.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform& GetChild(int index) const { return *m_children.at(static_cast<size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by "Child/Grandchild" names; nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Changes whenever the world pose may have changed; lets renderers skip unchanged objects. It is the
    // newest change stamp on the way to the root, so a change reaches the descendants' versions without
    // visiting them.
    std::uint64_t Version() const;

private:
    // Stamps this transform and marks it and its descendants for recomputing their world values.
    void MarkDirty();
    // Marks a subtree for recomputing; one already marked has its whole subtree marked.
    void MarkSubtreeDirty();
    void Detach();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition{0.0f};
    Quaternion m_localRotation = kIdentityRotation;
    Vector3 m_localScale{1.0f};
    mutable Matrix4 m_localToWorld{1.0f};
    mutable Quaternion m_worldRotation = kIdentityRotation;
    // Once dirty, a transform stays dirty until its world values are read, which cleans its ancestors
    // first: so every descendant of a dirty transform is dirty too.
    mutable bool m_dirty = true;
    std::uint64_t m_stamp; // when this transform's own pose or parent last changed
};

} // namespace engine
