#include "game/camera/SlomoCameraController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"

namespace game {

void SlomoCameraController::Describe(engine::FieldVisitor& v) {
    v.Field("m_landscaleFOV", m_landscaleFOV);
    v.Field("m_portaitFOV", m_portaitFOV);
    v.Field("CM_VirtualCam", CM_VirtualCam);
}

void SlomoCameraController::OnEnable() {
    Subscribe(true);
}

void SlomoCameraController::OnDisable() {
    Subscribe(false);
}

void SlomoCameraController::Subscribe(bool add) {
    Events::OnSlowmoActivated.SetSubscribed({this, &SlomoCameraController::OnSlowmoActivated}, add);
    const Delegate<void()> pause(this, &SlomoCameraController::OnGamePause);
    const Delegate<void()> resume(this, &SlomoCameraController::OnGameResume);
    Events::OnGamePause = add ? Events::OnGamePause + pause : Events::OnGamePause - pause;
    Events::OnGameResume = add ? Events::OnGameResume + resume : Events::OnGameResume - resume;
}

// Without a camera the requests still slow the game; only the zoom is missing.
void SlomoCameraController::Start() {
    if (!CM_VirtualCam) {
        engine::Log::Error("{}: CM_VirtualCam is not set; slow motion will not zoom", DebugName());
        return;
    }
    originalFOV = CM_VirtualCam->FieldOfView;
    targetFOV = originalFOV / kZoom;
}

// A running request writes the lens too; whichever write comes later in a frame is what shows.
void SlomoCameraController::Update() {
    const float fov = IsPortrait() ? m_portaitFOV : m_landscaleFOV;
    originalFOV = fov;
    if (CM_VirtualCam) {
        CM_VirtualCam->FieldOfView = fov;
    }
}

bool SlomoCameraController::IsPortrait() const {
    return engine::Screen::Width() < engine::Screen::Height();
}

void SlomoCameraController::PlaySequences(bool value) {
    for (engine::Sequence* sequence : {&m_pauseTimescaleSeq, &m_resumeTimescaleSeq}) {
        value ? sequence->Play() : sequence->Pause();
    }
}

// A newer request does not stop an older one; only the newest pair answers pause and resume.
void SlomoCameraController::OnSlowmoActivated(const SlowmoData& data) {
    m_slowmoData = data;
    m_duration = data.Duration;
    if (data.OnStart) {
        data.OnStart();
    }
    engine::Ref<SlomoCameraController> self(this);
    std::function<void()> onEnd = data.OnEnd;
    const float duration = data.Duration;
    m_pauseTimescaleSeq = Ease(kSlowTimeScale, targetFOV, duration);
    m_pauseTimescaleSeq.OnComplete([self, onEnd, duration] {
        if (!self) {
            return;
        }
        self->m_resumeTimescaleSeq = self->Ease(1.0f, self->originalFOV, duration);
        self->m_resumeTimescaleSeq.OnComplete([onEnd] {
            if (onEnd) {
                onEnd();
            }
        });
    });
}

engine::Sequence SlomoCameraController::Ease(float timeScale, float fov, float seconds) {
    engine::Ref<engine::VirtualCamera> camera = CM_VirtualCam;
    engine::Tween time =
        engine::Tweens::To([] { return engine::Time::TimeScale(); },
                           [](float value) { engine::Time::SetTimeScale(value); }, timeScale, seconds);
    engine::Tween lens = engine::Tweens::To([camera] { return camera ? camera->FieldOfView : 0.0f; },
                                            [camera](float value) {
                                                if (camera) {
                                                    camera->FieldOfView = value;
                                                }
                                            },
                                            fov, seconds);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Join(time).Join(lens).SetUpdate(engine::UpdateClock::Real).SetLink(GetGameObject());
    return sequence;
}

} // namespace game
