/*
 * Keeps the index of the current state and turns it into one picture. SetTrigger changes the index
 * and may start a blend, UpdateCamera moves the children and then advances that blend, and Pose
 * reads the blend while it runs or else the current state's camera. The index is -1 until
 * EnsureState or a trigger sets it. From then on it is used without an upper check, so States must
 * keep that entry while it is current.
 */
#include "engine/camera/StateDrivenCamera.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void CameraRigState::Describe(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Camera", Camera);
}

void StateDrivenCamera::Describe(FieldVisitor& v) {
    VirtualCameraBase::Describe(v);
    v.Field("States", States);
    v.Field("InitialState", InitialState);
    v.Field("DefaultBlend", DefaultBlend);
    v.Field("CustomBlends", CustomBlends);
}

void StateDrivenCamera::Start() {
    ReportBadStates();
    EnsureState();
}

void StateDrivenCamera::ReportBadStates() const {
    for (size_t i = 0; i < States.size(); ++i) {
        const CameraRigState& state = States[i];
        if (!state.Camera) {
            Log::Error("{}: state \"{}\" has no camera", DebugName(), state.Name);
        } else if (!StateCamera(i)) {
            Log::Error("{}: state \"{}\" shows {}, which is not a child of the rig, so it shows nothing",
                       DebugName(), state.Name, state.Camera->DebugName());
        }
        // FindState returns the first match, so a name used at index 0 and again at index 2 gives
        // 0 for the second one, which is how the repeat shows.
        if (FindState(state.Name) != static_cast<int>(i)) {
            Log::Error("{}: state \"{}\" is named twice; triggers select the first", DebugName(), state.Name);
        }
    }
    if (!InitialState.empty() && FindState(InitialState) < 0) {
        Log::Error("{}: InitialState \"{}\" names no state", DebugName(), InitialState);
    }
}

int StateDrivenCamera::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i) {
        if (States[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Acts only while no state is set, so a trigger that came before Start is kept. An InitialState
// that names no state gives -1, which max raises to 0, the first state.
void StateDrivenCamera::EnsureState() {
    if (m_state < 0 && !States.empty()) {
        m_state = std::max(0, FindState(InitialState));
    }
}

void StateDrivenCamera::SetTrigger(std::string_view name) {
    const int next = FindState(name);
    if (next < 0 || next == m_state) {
        return;
    }
    // The old camera and the blend are both looked up through m_state, so they must be read before
    // it changes at the end.
    VirtualCameraBase* from = LiveChild();
    VirtualCameraBase* to = StateCamera(static_cast<size_t>(next));
    const CameraBlendDefinition& blend = BlendBetween(ActiveState(), name);
    // The switch is immediate for a cut, for a first state and for a new state without a usable
    // camera. A running blend becomes the source of the new one, so a blend can still start when
    // the old state's camera is gone.
    if (m_state >= 0 && to && !blend.IsCut() && (m_blend || from)) {
        m_blend = m_blend ? std::make_unique<CameraBlend>(std::move(m_blend), *to, blend)
                          : std::make_unique<CameraBlend>(*from, *to, blend);
    } else {
        m_blend.reset();
    }
    m_state = next;
}

std::string_view StateDrivenCamera::ActiveState() const {
    return m_state >= 0 ? std::string_view(States[static_cast<size_t>(m_state)].Name) : std::string_view();
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    return m_state >= 0 ? StateCamera(static_cast<size_t>(m_state)) : nullptr;
}

VirtualCameraBase* StateDrivenCamera::StateCamera(size_t index) const {
    // Only a camera on an object below the rig's, so a miswired rig can never end up showing itself.
    VirtualCameraBase* camera = States[index].Camera.Get();
    // The test begins at the camera's parent, so a camera on the rig's own object does not pass.
    const Transform* parent = camera ? camera->GetTransform().Parent() : nullptr;
    return parent && parent->IsChildOf(GetTransform()) ? camera : nullptr;
}

const CameraBlendDefinition& StateDrivenCamera::BlendBetween(std::string_view from,
                                                             std::string_view to) const {
    const CameraCustomBlend* best = nullptr;
    int bestScore = 0;
    for (const CameraCustomBlend& custom : CustomBlends) {
        const bool fromMatches = custom.From == from || custom.From == "*";
        const bool toMatches = custom.To == to || custom.To == "*";
        // An exact name beats "*"; the first of equals wins.
        const int score = fromMatches && toMatches ? 1 + (custom.From != "*") + (custom.To != "*") : 0;
        // Going from Idle to Run, an entry Idle to Run scores 3, Idle to * or * to Run scores 2,
        // and * to * scores 1. A mismatch scores 0 and can't beat the starting 0.
        if (score > bestScore) {
            best = &custom;
            bestScore = score;
        }
    }
    return best ? best->Blend : DefaultBlend;
}

void StateDrivenCamera::UpdateCamera(float deltaTime, const CameraTargets& inherited) {
    EnsureState();
    const CameraTargets targets{Follow ? Follow.Get() : inherited.Follow,
                                LookAt ? LookAt.Get() : inherited.LookAt};
    for (size_t i = 0; i < States.size(); ++i) {
        VirtualCameraBase* camera = StateCamera(i);
        // A camera shown by several states moves once.
        bool seen = false;
        // Moving a shared camera twice would apply its damping twice in one frame.
        for (size_t j = 0; j < i && !seen; ++j) {
            seen = States[j].Camera.Get() == camera;
        }
        if (camera && !seen && camera->IsActiveAndEnabled()) {
            camera->UpdateCamera(deltaTime, targets);
        }
    }
    if (m_blend) {
        m_blend->Advance(deltaTime);
        if (m_blend->IsFinished()) {
            m_blend.reset();
        }
    }
}

// Pictures from a blend or a live child are remembered, so losing the current state's camera
// freezes the last one. Before any state applies, the rig's own transform is shown with the
// remembered field of view.
CameraPose StateDrivenCamera::Pose() const {
    if (m_blend) {
        m_lastPose = m_blend->Evaluate();
    } else if (VirtualCameraBase* live = LiveChild()) {
        m_lastPose = live->Pose();
    } else if (m_state < 0) {
        return {GetTransform().Position(), GetTransform().Rotation(), m_lastPose.FieldOfView};
    }
    return m_lastPose;
}

} // namespace engine
