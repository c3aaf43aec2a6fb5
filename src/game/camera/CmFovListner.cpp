#include "game/camera/CmFovListner.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"

namespace game {

void CmFovListner::Describe(engine::FieldVisitor& v) {
    v.Field("m_camera", m_camera);
}

void CmFovListner::OnEnable() {
    Events::OnChangeCameraFOV.Subscribe({this, &CmFovListner::OnChangeCameraFOV});
}

void CmFovListner::OnDisable() {
    Events::OnChangeCameraFOV.Unsubscribe({this, &CmFovListner::OnChangeCameraFOV});
}

void CmFovListner::Start() {
    if (!m_camera) {
        engine::Log::Error("{}: m_camera is not set, so no lens follows the requested field of view",
                           DebugName());
        return;
    }
    m_fov = m_camera->FieldOfView;
}

// Closes the share clamp01(dt) of the gap each frame: about 63 % a second at high frame rates.
void CmFovListner::Update() {
    if (!m_camera) {
        return;
    }
    const float fov = m_camera->FieldOfView;
    m_camera->FieldOfView = fov + (m_fov - fov) * engine::Clamp01(engine::Time::DeltaTime());
}

} // namespace game
