#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class StateDrivenCamera;
} // namespace engine

namespace game {

// Turns a requested camera state into the trigger of the same name on the rig's state machine, which
// picks the framing and blends to it. It listens from its first frame until the rig is destroyed, so a
// request made while the rig is switched off still lands. A framing the rig keeps switched off (photo
// mode's free flight) is switched on while its state is the current one and off again when another
// takes over, so each visit starts afresh from the framing's own start.
class CmStatesHandler : public engine::Component {
    ENGINE_COMPONENT(CmStatesHandler)

public:
    CameraState currentState = CameraState::Home; // applied on the first frame, then the last one applied
    engine::Ref<engine::StateDrivenCamera> animController;
    engine::Ref<engine::StateDrivenCamera>
        stateDrivenCamera; // the one on this object, found on the first frame

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // The instant flag is only logged: the rig's blends decide how the change looks.
    void OnChangeCameraState(CameraState state, bool instant);

private:
    void SwitchFramingFor(CameraState state);

    engine::Ref<engine::GameObject> m_switchedOn; // the framing this handler switched on, if any
};

} // namespace game
