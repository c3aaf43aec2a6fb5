/*
 * Moves the camera's own transform towards its targets in UpdateCamera, and Pose reads that
 * transform back together with the lens. The transform is therefore both the result of one frame
 * and the starting point for the next frame's damping. m_hasHistory tells whether that starting
 * point counts or the camera must jump straight to its targets.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kLogResidual = -4.605170f; // ln(0.01): damping times cover 99 % of the gap

// Share of the remaining gap to close this frame, the same whatever the frame rate.
float DampFraction(float dampingSeconds, float deltaTime) {
    if (dampingSeconds <= 0.0f) {
        return 1.0f;
    }
    // With 0.5 s of damping, one frame of 0.5 s leaves 0.01 of the gap; two frames of 0.25 s leave
    // 0.1 each, and 0.1 * 0.1 is 0.01 again. A deltaTime of 0 gives 0, so a damped camera holds
    // still.
    return 1.0f - std::exp(kLogResidual * deltaTime / dampingSeconds);
}

} // namespace

void VirtualCamera::Describe(FieldVisitor& v) {
    VirtualCameraBase::Describe(v);
    v.Field("FollowOffset", FollowOffset);
    v.Field("OffsetSpace", OffsetSpace);
    v.Field("FollowDamping", FollowDamping);
    v.Field("LookAtOffset", LookAtOffset);
    v.Field("LookAtDamping", LookAtDamping);
    v.Field("FieldOfView", FieldOfView);
    v.Field("InheritTargets", InheritTargets);
}

void VirtualCamera::OnEnable() {
    VirtualCameraBase::OnEnable();
    m_hasHistory = false;
}

Quaternion VirtualCamera::OffsetRotation(const Transform& target) const {
    switch (OffsetSpace) {
    case FollowSpace::Target:
        return target.Rotation();
    case FollowSpace::TargetHeading:
        return Euler(0.0f, EulerAngles(target.Rotation()).y, 0.0f);
    case FollowSpace::World:
        break;
    }
    return kIdentityRotation;
}

void VirtualCamera::UpdateCamera(float deltaTime, const CameraTargets& inherited) {
    Transform* follow = Follow ? Follow.Get() : (InheritTargets ? inherited.Follow : nullptr);
    Transform* lookAt = LookAt ? LookAt.Get() : (InheritTargets ? inherited.LookAt : nullptr);
    Transform& self = GetTransform();
    if (follow) {
        const Vector3 desired = follow->Position() + OffsetRotation(*follow) * FollowOffset;
        const float t = m_hasHistory ? DampFraction(FollowDamping, deltaTime) : 1.0f;
        self.SetPosition(engine::Lerp(self.Position(), desired, t));
    }
    if (lookAt) {
        // Measured from the position just set above, so following has to come before turning.
        const Vector3 direction = lookAt->Position() + lookAt->Rotation() * LookAtOffset - self.Position();
        // A target point at the camera's own position gives no direction to face, so the rotation
        // is kept.
        if (Magnitude(direction) > kDirectionEpsilon) {
            const float t = m_hasHistory ? DampFraction(LookAtDamping, deltaTime) : 1.0f;
            self.SetRotation(Slerp(self.Rotation(), LookRotation(direction), t));
        }
    }
    // Set even without targets, so a target assigned later is approached with damping.
    m_hasHistory = true;
}

CameraPose VirtualCamera::Pose() const {
    const Transform& self = GetTransform();
    return {self.Position(), self.Rotation(), FieldOfView};
}

} // namespace engine
