#include "game/camera/CmStatesHandler.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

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
    OnChangeCameraState(currentState, true);
}

void CmStatesHandler::OnDestroy() {
    Events::OnChangeCameraState.Unsubscribe({this, &CmStatesHandler::OnChangeCameraState});
}

void CmStatesHandler::OnChangeCameraState(CameraState state, bool instant) {
    engine::Log::Info("CameraState: {} IsInstant: {}", engine::EnumName(state), instant ? "True" : "False");
    currentState = state;
    if (animController) {
        animController->SetTrigger(engine::EnumName(state));
    }
}

} // namespace game
