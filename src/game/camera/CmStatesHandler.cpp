/*
 * Applies camera states to a rig: a request is logged and stored, the matching framing is switched
 * on if it was off, and the state's name is fired as a trigger.
 */
#include "game/camera/CmStatesHandler.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace game {

void CmStatesHandler::Describe(engine::FieldVisitor& v) {
    v.Field("currentState", currentState);
    v.Field("animController", animController);
}

void CmStatesHandler::Start() {
    stateDrivenCamera = GetComponent<engine::StateDrivenCamera>();
    if (!animController) {
        engine::Log::Error("{}: animController is not set, so camera states change no framing", DebugName());
    }
    Events::OnChangeCameraState.Subscribe({this, &CmStatesHandler::OnChangeCameraState});
    // Applies the initial state through the same path as a later request.
    OnChangeCameraState(currentState, true);
}

void CmStatesHandler::OnDestroy() {
    Events::OnChangeCameraState.Unsubscribe({this, &CmStatesHandler::OnChangeCameraState});
}

void CmStatesHandler::OnChangeCameraState(CameraState state, bool instant) {
    engine::Log::Info("CameraState: {} IsInstant: {}", engine::EnumName(state), instant ? "True" : "False");
    currentState = state;
    if (animController) {
        // Runs before the trigger, so the framing is already active when the state machine is told
        // to change.
        SwitchFramingFor(state);
        animController->SetTrigger(engine::EnumName(state));
    }
}

void CmStatesHandler::SwitchFramingFor(CameraState state) {
    const std::string name = engine::EnumName(state);
    engine::GameObject* framing = nullptr;
    // If several states share the name, the last one with a camera wins; with no match, framing
    // stays null and the earlier one is still switched off.
    for (const engine::CameraRigState& rigState : animController->States) {
        if (rigState.Name == name && rigState.Camera) {
            framing = &rigState.Camera->GetGameObject();
        }
    }
    if (m_switchedOn && m_switchedOn.Get() != framing) {
        m_switchedOn->SetActive(false);
        m_switchedOn = nullptr;
    }
    // Only a framing found switched off is remembered, so one that was already on is never
    // switched off here.
    if (framing && !framing->ActiveSelf()) {
        framing->SetActive(true);
        m_switchedOn = framing;
    }
}

} // namespace game
