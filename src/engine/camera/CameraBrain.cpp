/*
 * Drives its object's transform and field of view from the best live virtual camera. LateUpdate
 * moves the cameras first, then lets Choose switch target, then advances the blend, so the picture
 * is built from this frame's poses. With no blend running, the active camera's pose is applied
 * directly.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::Describe(FieldVisitor& v) {
    v.Field("IgnoreTimeScale", IgnoreTimeScale);
    v.Field("DefaultBlend", DefaultBlend);
}

void CameraBrain::LateUpdate() {
    const Clock& clock = GetWorld().GetClock();
    const float deltaTime = IgnoreTimeScale ? clock.UnscaledDeltaTime : clock.DeltaTime;
    auto& registry = GetWorld().Service<VirtualCameraRegistry>();
    const auto& live = registry.Live();
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i]->IsInsideRig()) {
            live[i]->UpdateCamera(deltaTime, {});
        }
    }
    Choose(registry.Best());
    if (m_blend) {
        m_blend->Advance(deltaTime);
        if (m_blend->IsFinished()) {
            m_blend.reset();
        }
    }
    if (m_blend) {
        m_pose = m_blend->Evaluate();
    } else if (m_active) {
        m_pose = m_active->Pose();
    } else {
        return; // nothing live: the camera stays as it is
    }
    GetTransform().SetPositionAndRotation(m_pose.Position, m_pose.Rotation);
    if (auto* camera = GetComponent<Camera>()) {
        camera->FieldOfView = m_pose.FieldOfView;
    }
}

void CameraBrain::Choose(VirtualCameraBase* best) {
    if (!best) {
        m_active = nullptr; // nothing live: hold the last picture
        m_blend.reset();
        return;
    }
    // The same winner leaves a running blend alone; starting again here would reset its progress
    // on every update.
    if (best == m_active.Get()) {
        return;
    }
    // With neither an active camera nor a blend there is no pose to leave from, so the newcomer
    // cuts in. A running blend is enough to start from, even when its target has been destroyed.
    if (DefaultBlend.IsCut() || (!m_active && !m_blend)) {
        m_blend.reset();
    } else if (m_blend) {
        m_blend = std::make_unique<CameraBlend>(std::move(m_blend), *best, DefaultBlend);
    } else {
        m_blend = std::make_unique<CameraBlend>(*m_active, *best, DefaultBlend);
    }
    m_active = best;
}

} // namespace engine
