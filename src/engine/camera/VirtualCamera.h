#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

namespace engine {

// What the follow offset is measured in: the target's full rotation, only its heading (the camera stays
// level when the target rolls or pitches), or the world's axes.
ENGINE_ENUM(FollowSpace, Target, TargetHeading, World)

// One framing. With a Follow target it keeps FollowOffset from it; with a LookAt target it turns to face
// it; without targets it shows its own transform, which its owner may move (a free-flying camera).
// The pose it computes is written to its own transform.
class VirtualCamera : public VirtualCameraBase {
    ENGINE_COMPONENT(VirtualCamera)

public:
    Vector3 FollowOffset{0.0f, 2.0f, -6.0f}; // units, in OffsetSpace
    FollowSpace OffsetSpace = FollowSpace::Target;
    float FollowDamping = 0.0f; // seconds to close 99 % of the gap to the followed point; 0 sticks to it
    Vector3 LookAtOffset{0.0f}; // units, in the look-at target's space
    float LookAtDamping = 0.0f; // seconds to turn 99 % of the way; 0 turns at once
    float FieldOfView = 60.0f;  // the lens: vertical, degrees
    // Off: the rig's targets are ignored and only this camera's own count.
    bool InheritTargets = true;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;

    void UpdateCamera(float deltaTime, const CameraTargets& inherited) override;
    CameraPose Pose() const override;

    // The next update goes straight to the targets without damping, as after a cut.
    void ForgetHistory() { m_hasHistory = false; }

private:
    Quaternion OffsetRotation(const Transform& target) const;

    bool m_hasHistory = false;
};

} // namespace engine
