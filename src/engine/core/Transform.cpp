/*
 * Stores a pose relative to the parent and derives world values from it on demand. Setters, world
 * ones included, end in a local setter, which calls MarkDirty to take a new stamp and flag the
 * subtree. The next read goes through LocalToWorld, which brings the ancestors up to date first
 * and then caches matrix and rotation together. SetParent and Detach keep m_parent and the
 * parent's m_children in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {
namespace {

// Change stamps are handed out in order: a newer change always has a larger stamp. Transforms belong to
// the main thread.
std::uint64_t g_lastStamp = 0;

// The first stamp is 1, so 0 matches no transform.
std::uint64_t NextStamp() {
    return ++g_lastStamp;
}

} // namespace

Transform::Transform(GameObject& owner) : m_gameObject(&owner), m_stamp(NextStamp()) {}

// With an own stamp of 5, a parent at 8 and a root at 3 the version is 8; moving the root next
// stamps it 9, and all its descendants then report 9.
std::uint64_t Transform::Version() const {
    std::uint64_t newest = m_stamp;
    for (const Transform* at = m_parent; at; at = at->m_parent) {
        newest = std::max(newest, at->m_stamp);
    }
    return newest;
}

Vector3 Transform::LocalEulerAngles() const {
    return engine::EulerAngles(m_localRotation);
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Keeps the length at 1, so that rounding does not build up when turns are multiplied onto the
    // rotation again and again.
    m_localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::RestoreLocalPose(Vector3 position, Quaternion rotation) {
    m_localPosition = position;
    m_localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(Euler(degrees));
}

const Matrix4& Transform::LocalToWorld() const {
    if (m_dirty) {
        // Translation * rotation * scale, written out: the rotation's columns scaled, the position last.
        Matrix4 local = glm::toMat4(m_localRotation);
        local[0] *= m_localScale.x;
        local[1] *= m_localScale.y;
        local[2] *= m_localScale.z;
        local[3] = Vector4(m_localPosition, 1.0f);
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
        // Kept beside the matrix because the matrix also carries scale, from which a pure rotation
        // cannot simply be read back.
        m_worldRotation = m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
        m_dirty = false;
    }
    return m_localToWorld;
}

Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorld()[3]);
}

Quaternion Transform::Rotation() const {
    // Called for its side effect: it refreshes m_worldRotation when dirty.
    LocalToWorld();
    return m_worldRotation;
}

Vector3 Transform::EulerAngles() const {
    return engine::EulerAngles(Rotation());
}

// Multiplies axis by axis and ignores rotation, so it is exact only when the axes line up. A child
// turned 90 degrees about y under a parent scaled (2, 1, 1) reports (2, 1, 1), though its own z
// axis is the one stretched.
Vector3 Transform::LossyScale() const {
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3(0.0f, 0.0f, 1.0f);
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3(1.0f, 0.0f, 0.0f);
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3(0.0f, 1.0f, 0.0f);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return Vector3(LocalToWorld() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return Vector3(WorldToLocal() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::inverse(Rotation()) * direction;
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is rotated but not scaled: (0, 0, 1) moves one world unit along Forward()
    // whatever the scale.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space space) {
    Quaternion turn = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the transform's own axes, on the left (below) about
        // the world's.
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    SetRotation(LookRotation(target - Position(), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree would close a loop, and the walks up to the root
    // would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before Detach, since the world values depend on the old parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    Detach();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // Divides the parent's scale out: a world scale of 3 under a parent of -2 gives a local
        // -1.5. The lower bound avoids a division by zero.
        SetLocalScale(scale / glm::max(glm::abs(parentScale), Vector3(1e-6f)) * glm::sign(parentScale));
    }
    // Needed even when the local pose is untouched: the cached world values belong to the old
    // parent, and a transform stamped later than both parents would otherwise keep its version.
    MarkDirty();
    m_gameObject->OnParentChanged();
}

void Transform::Detach() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
}

int Transform::SiblingIndex() const {
    if (!m_parent) {
        return 0;
    }
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        return;
    }
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal: among four siblings index 9 becomes 3, the last place. Order does
    // not affect the pose, so nothing is marked dirty.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each round takes one name off the front: "Arm/Hand" looks for "Arm", then for "Hand" below
    // it. The first child with the name is taken and never reconsidered, and an empty path gives
    // this transform.
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->m_children) {
            if (child->m_gameObject->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as a child of itself.
    for (const Transform* at = this; at; at = at->m_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->m_parent) {
        at = at->m_parent;
    }
    return *at;
}

void Transform::MarkDirty() {
    // Stamped before the early return in MarkSubtreeDirty: a second change before any read finds
    // the flag set, yet must still show in Version().
    m_stamp = NextStamp();
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    if (m_dirty) {
        return;
    }
    m_dirty = true;
    for (Transform* child : m_children) {
        child->MarkSubtreeDirty();
    }
}

} // namespace engine
