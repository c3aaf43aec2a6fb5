#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// The targets a rig hands down to the cameras inside it.
struct CameraTargets {
    Transform* Follow = nullptr;
    Transform* LookAt = nullptr;
};

// Anything the camera brain can show: a single virtual camera or a rig choosing among cameras. Enabled
// and active means live. Cameras inside a state-driven camera are chosen by it; the brain picks among
// the others by Priority, the most recently enabled winning a tie.
class VirtualCameraBase : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves the camera for this frame. `deltaTime` is on the brain's clock (scaled or real time);
    // `inherited` are the targets of the rig around it, for the ones this camera leaves unset.
    virtual void UpdateCamera(float deltaTime, const CameraTargets& inherited) = 0;
    virtual CameraPose Pose() const = 0;

    // True when a state-driven camera above it in the hierarchy chooses it.
    bool IsInsideRig() const;
};

} // namespace engine
