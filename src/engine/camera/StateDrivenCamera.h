#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCameraBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One state of the rig: the trigger name that selects it and the child camera it shows.
struct CameraRigState {
    std::string Name;
    Ref<VirtualCameraBase> Camera;

    void Describe(FieldVisitor& v);
};

// A rig of child virtual cameras, one per named state, switched like an animator's triggers: setting a
// trigger moves to the state of that name from whichever state is current, blending over the blend set
// for that pair (CustomBlends, where "*" stands for any state) or else DefaultBlend. A trigger naming no
// state changes nothing; the current state's own trigger replays nothing. The rig's Follow and LookAt
// serve every child camera that has none of its own. All children keep moving, so blends track them.
class StateDrivenCamera : public VirtualCameraBase {
    ENGINE_COMPONENT(StateDrivenCamera)

public:
    std::vector<CameraRigState> States;
    std::string InitialState; // shown first, without a blend; empty means the first state
    CameraBlendDefinition DefaultBlend;
    std::vector<CameraCustomBlend> CustomBlends;

    void Describe(FieldVisitor& v) override;
    void Start() override;

    void SetTrigger(std::string_view name);
    // The current state's name; empty before any state applies.
    std::string_view ActiveState() const;
    VirtualCameraBase* LiveChild() const;
    bool IsBlending() const { return m_blend != nullptr; }

    void UpdateCamera(float deltaTime, const CameraTargets& inherited) override;
    CameraPose Pose() const override;

private:
    int FindState(std::string_view name) const;
    VirtualCameraBase* StateCamera(size_t index) const;
    void EnsureState();
    const CameraBlendDefinition& BlendBetween(std::string_view from, std::string_view to) const;
    void ReportBadStates() const;

    int m_state = -1;
    std::unique_ptr<CameraBlend> m_blend;
    mutable CameraPose m_lastPose; // shown when the current state's camera is gone
};

} // namespace engine
