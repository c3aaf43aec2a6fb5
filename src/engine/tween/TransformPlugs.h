#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/tween/TweenPlug.h"

#include <string>

namespace engine {

enum class TransformChannel { LocalPosition, LocalScale };

// Accessors of a transform that may be destroyed while its tween runs: they then report false.
class TransformVectorAccess {
public:
    TransformVectorAccess(Transform& target, TransformChannel channel)
        : m_target(&target), m_channel(channel) {}

    bool Get(Vector3& value) const;
    bool Set(Vector3 value) const;
    std::string Describe() const;

private:
    Ref<Transform> m_target;
    TransformChannel m_channel;
};

// Only the local y, so x and z stay free for other writers.
class TransformHeightAccess {
public:
    explicit TransformHeightAccess(Transform& target) : m_target(&target) {}

    bool Get(float& value) const;
    bool Set(float value) const;
    std::string Describe() const;

private:
    Ref<Transform> m_target;
};

class TransformRotationAccess {
public:
    explicit TransformRotationAccess(Transform& target) : m_target(&target) {}

    bool Get(Quaternion& value) const;
    bool Set(Quaternion value) const;
    std::string Describe() const;

private:
    Ref<Transform> m_target;
};

// Turns by Euler angles about the transform's own axes, added to the rotation found at the start, so whole
// turns (a -360 degree roll) are kept instead of collapsing to no turn.
class RotateByPlug final : public TweenPlug {
public:
    RotateByPlug(Transform& target, Vector3 degrees) : m_access(target), m_degrees(degrees) {}

    bool Capture() override { return m_access.Get(m_start); }
    bool Apply(float fraction) override;
    std::string Describe() const override { return m_access.Describe(); }

private:
    TransformRotationAccess m_access;
    Vector3 m_degrees;
    Quaternion m_start = kIdentityRotation;
};

} // namespace engine
