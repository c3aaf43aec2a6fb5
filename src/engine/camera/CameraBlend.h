#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {

class FieldVisitor;
class VirtualCameraBase;

ENGINE_ENUM(CameraBlendStyle, Cut, Linear, EaseInOut, EaseIn, EaseOut)

struct CameraBlendDefinition {
    CameraBlendStyle Style = CameraBlendStyle::EaseInOut;
    float Time = 1.0f; // seconds, on the brain's clock

    void Describe(FieldVisitor& v);
    bool IsCut() const { return Style == CameraBlendStyle::Cut || Time <= 0.0f; }
    // The weight of the incoming camera at `progress` (0..1) through the blend.
    float Weight(float progress) const;
};

// A named pair of states (or "*" for any) with its own blend.
struct CameraCustomBlend {
    std::string From;
    std::string To;
    CameraBlendDefinition Blend;

    void Describe(FieldVisitor& v);
};

// A transition under way towards a camera. What it leaves is a camera, or the transition that was still
// running when this one began, so a change of mind mid-blend carries on smoothly from what was on screen.
// Both sides keep moving while it runs; a side whose camera is destroyed holds its last pose.
class CameraBlend {
public:
    CameraBlend(VirtualCameraBase& from, VirtualCameraBase& to, CameraBlendDefinition definition);
    CameraBlend(std::unique_ptr<CameraBlend> from, VirtualCameraBase& to, CameraBlendDefinition definition);

    void Advance(float deltaTime);
    bool IsFinished() const { return m_elapsed >= m_definition.Time; }
    float Progress() const;
    CameraPose Evaluate() const;
    VirtualCameraBase* To() const { return m_to.Get(); }

private:
    CameraPose FromPose() const;
    CameraPose ToPose() const;

    Ref<VirtualCameraBase> m_fromCamera;
    std::unique_ptr<CameraBlend> m_fromBlend;
    Ref<VirtualCameraBase> m_to;
    CameraBlendDefinition m_definition;
    double m_elapsed = 0.0; // summed frame times; double so whole-second blends end on their last frame
    mutable CameraPose m_lastFrom; // what each side last showed, kept for when its camera goes
    mutable CameraPose m_lastTo;
};

} // namespace engine
