/*
 * Runs slow-motion requests that may overlap, on one camera and one global time scale.
 * OnSlowmoActivated adds a record to m_running and chains two halves built by Ease, the second
 * started when the first completes; Finish then drops the record. Each time tween writes its own
 * record's scale, and ApplyTimeScale turns the records into the single scale the engine gets.
 * Pause and resume arrive as events and go through PlaySequences, whose m_paused flag also holds
 * back time-scale writes and new halves.
 */
#include "game/camera/SlomoCameraController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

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

// The hub event's slot handles both directions, while the pause and resume lists must be read,
// combined and stored back. Removal uses delegates built afresh, so both calls must name the same
// object and method.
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
    // Fixed once from the lens as Start finds it: 60 degrees / 1.5 = 40.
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
    // Set before the scale is applied below, because ApplyTimeScale does nothing while the flag is
    // set.
    m_paused = !value;
    for (const auto& request : m_running) {
        value ? request->Half.Play() : request->Half.Pause();
    }
    if (value && !m_running.empty()) {
        ApplyTimeScale();
    }
}

float SlomoCameraController::WantedTimeScale() const {
    // Starting at 1 caps the result: records at 0.4 and 0.1 give 0.1, and a lone record at 1.2
    // gives 1.
    float wanted = 1.0f;
    for (const auto& request : m_running) {
        wanted = std::min(wanted, request->TimeScale);
    }
    return wanted;
}

// While paused the game stays stopped; the requests take over again on resume.
void SlomoCameraController::ApplyTimeScale() const {
    if (!m_paused) {
        engine::Time::SetTimeScale(WantedTimeScale());
    }
}

void SlomoCameraController::OnSlowmoActivated(const SlowmoData& data) {
    m_slowmoData = data;
    m_duration = data.Duration;
    // OnStart runs before the current scale is sampled, so a scale it sets is the one the ease
    // begins from.
    if (data.OnStart) {
        data.OnStart();
    }
    auto request = std::make_shared<Running>();
    request->TimeScale = engine::Time::TimeScale();
    m_running.push_back(request);
    engine::Ref<SlomoCameraController> self(this);
    // Copied, with the duration, because the completions run after this call has returned and data
    // is only a reference.
    std::function<void()> onEnd = data.OnEnd;
    const float duration = data.Duration;
    request->Half = Ease(request, kSlowTimeScale, targetFOV, duration);
    request->Half.OnComplete([self, request, onEnd, duration] {
        if (!self) {
            return;
        }
        // originalFOV is read when this half begins, so a screen turned during the first half is
        // already accounted for.
        request->Half = self->Ease(request, 1.0f, self->originalFOV, duration);
        request->Half.OnComplete([self, request, onEnd] {
            if (self) {
                self->Finish(request);
            }
            if (onEnd) {
                onEnd();
            }
        });
    });
}

void SlomoCameraController::Finish(const std::shared_ptr<Running>& request) {
    // Erased first so that the finished record no longer counts; if it was the last one, the scale
    // returns to 1.
    std::erase(m_running, request);
    ApplyTimeScale();
}

engine::Sequence SlomoCameraController::Ease(const std::shared_ptr<Running>& request, float timeScale,
                                             float fov, float seconds) {
    engine::Ref<SlomoCameraController> self(this);
    engine::Ref<engine::VirtualCamera> camera = CM_VirtualCam;
    std::weak_ptr<Running> weak = request;
    engine::Tween time = engine::Tweens::To(
        [weak] {
            auto running = weak.lock();
            return running ? running->TimeScale : 1.0f;
        },
        [self, weak](float value) {
            if (auto running = weak.lock()) {
                running->TimeScale = value;
            }
            if (self) {
                self->ApplyTimeScale();
            }
        },
        timeScale, seconds);
    engine::Tween lens = engine::Tweens::To([camera] { return camera ? camera->FieldOfView : 0.0f; },
                                            [camera](float value) {
                                                if (camera) {
                                                    camera->FieldOfView = value;
                                                }
                                            },
                                            fov, seconds);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Join(time).Join(lens).SetUpdate(engine::UpdateClock::Real).SetLink(GetGameObject());
    // A request made during a pause gets a half that waits. PlaySequences starts it on resume,
    // since its record is already in m_running.
    if (m_paused) {
        sequence.Pause();
    }
    return sequence;
}

} // namespace game
