/*
 * Connects tweens to a transform's local position, scale, height and rotation. Each Get and Set
 * tests the reference before using it, and the false it returns is passed on by RotateByPlug. The
 * descriptions share one helper, which adds the object's path while the transform exists and gives
 * the bare label afterwards.
 */
#include "engine/tween/TransformPlugs.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::string Describe(const char* what, const Ref<Transform>& target) {
    return target ? std::string(what) + " of " + target->GetGameObject().Path() : std::string(what);
}

} // namespace

bool TransformVectorAccess::Get(Vector3& value) const {
    if (!m_target) {
        return false;
    }
    // Whatever is not LocalPosition is treated as scale, here and in Set and Describe, so a new
    // channel needs a branch in all three.
    value = m_channel == TransformChannel::LocalPosition ? m_target->LocalPosition() : m_target->LocalScale();
    return true;
}

bool TransformVectorAccess::Set(Vector3 value) const {
    if (!m_target) {
        return false;
    }
    if (m_channel == TransformChannel::LocalPosition) {
        m_target->SetLocalPosition(value);
    } else {
        m_target->SetLocalScale(value);
    }
    return true;
}

std::string TransformVectorAccess::Describe() const {
    // Qualified because the member function of the same name hides the helper.
    return engine::Describe(m_channel == TransformChannel::LocalPosition ? "local position" : "local scale",
                            m_target);
}

bool TransformHeightAccess::Get(float& value) const {
    if (!m_target) {
        return false;
    }
    value = m_target->LocalPosition().y;
    return true;
}

bool TransformHeightAccess::Set(float value) const {
    if (!m_target) {
        return false;
    }
    // Read afresh on every write, not kept from the start, so changes made to x and z between
    // updates survive.
    Vector3 position = m_target->LocalPosition();
    position.y = value;
    m_target->SetLocalPosition(position);
    return true;
}

std::string TransformHeightAccess::Describe() const {
    return engine::Describe("local height", m_target);
}

bool TransformRotationAccess::Get(Quaternion& value) const {
    if (!m_target) {
        return false;
    }
    value = m_target->LocalRotation();
    return true;
}

bool TransformRotationAccess::Set(Quaternion value) const {
    if (!m_target) {
        return false;
    }
    m_target->SetLocalRotation(value);
    return true;
}

std::string TransformRotationAccess::Describe() const {
    return engine::Describe("local rotation", m_target);
}

bool RotateByPlug::Apply(float fraction) {
    // Works from the captured start, not the current rotation, so updates do not pile up and
    // Capture must have run first. The angles are scaled before they become a quaternion: a -360
    // degree roll is at -180 halfway and ends where it began.
    return m_access.Set(m_start * Euler(m_degrees * fraction));
}

} // namespace engine
