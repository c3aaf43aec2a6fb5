/*
 * Listens for target changes while enabled, passes each new target to the state-driven camera on
 * its own object, and answers queries for the current one.
 */
#include "game/camera/CmCameraController.h"

#include "game/core/Events.h"

#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void CmCameraController::OnEnable() {
    Subscribe(true);
}

void CmCameraController::OnDisable() {
    Subscribe(false);
}

void CmCameraController::Subscribe(bool add) {
    Events::OnChangeTarget.SetSubscribed({this, &CmCameraController::OnChangeTarget}, add);
    Events::OnGetActiveCameraTarget.SetSubscribed({this, &CmCameraController::GetActiveCameraTarget}, add);
}

void CmCameraController::OnChangeTarget(engine::Transform* target) {
    if (!m_camera) {
        m_camera = GetComponent<engine::StateDrivenCamera>();
    }
    // Stored before the camera check, so GetActiveCameraTarget reports the new target even when no
    // camera was found.
    m_target = target;
    if (!m_camera) {
        engine::Log::Error("{}: no StateDrivenCamera on this object to point at the target", DebugName());
        return;
    }
    m_camera->Follow = target;
    m_camera->LookAt = target;
}

} // namespace game
