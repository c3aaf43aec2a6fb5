#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraPose.h"

#include <memory>

namespace engine {

class VirtualCameraBase;

// Sits on the main camera's object and shows the live virtual camera: each LateUpdate it moves every
// live camera outside a rig, picks the one with the highest Priority (the newest of equals), blends
// when that choice changes, and writes the resulting pose to its own transform and the field of view
// to the Camera beside it. Running in LateUpdate, it sees targets moved by physics, Update, routines
// and tweens in the same frame; a camera changed in another LateUpdate may show a frame late.
class CameraBrain : public Component {
    ENGINE_COMPONENT(CameraBrain)

public:
    // Blends and damping on real time, so they move while the game is paused or slowed.
    bool IgnoreTimeScale = false;
    // Between cameras outside a rig (a rig blends between its own states).
    CameraBlendDefinition DefaultBlend{CameraBlendStyle::Cut, 0.0f};

    void Describe(FieldVisitor& v) override;
    void LateUpdate() override;

    VirtualCameraBase* ActiveCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blend != nullptr; }
    // What was shown this frame.
    const CameraPose& CurrentPose() const { return m_pose; }

private:
    void Choose(VirtualCameraBase* best);

    Ref<VirtualCameraBase> m_active;
    std::unique_ptr<CameraBlend> m_blend;
    CameraPose m_pose;
};

} // namespace engine
