#pragma once

#include "game/core/SlowmoData.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <vector>

namespace engine {
class VirtualCamera;
}

namespace game {

// Plays slow-motion requests: the time scale eases down to 0.1 while one virtual camera zooms in, then
// both ease back, all on real time so that the slowed game does not slow the sequence itself. Between
// requests it keeps the camera's field of view matched to the screen's orientation. Requests may
// overlap: each eases a time scale of its own and the game runs at the slowest of them, so one
// request's recovery never hurries another that is still slowing, and a pause holds all of them.
class SlomoCameraController : public engine::Component {
    ENGINE_COMPONENT(SlomoCameraController)

public:
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kZoom = 1.5f; // the zoomed field of view is the first frame's divided by this

    engine::Ref<engine::VirtualCamera> CM_VirtualCam;
    float originalFOV = 0.0f; // degrees: the orientation's field of view as of the last frame
    float targetFOV = 0.0f;   // degrees: the zoomed-in field of view

    void Describe(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool IsPortrait() const;
    // Plays (true) or pauses (false) every running request; playing puts their time scale back.
    void PlaySequences(bool value);
    // The time scale the running requests ask for: the slowest of them, or 1 when none runs.
    float WantedTimeScale() const;
    void OnSlowmoActivated(const SlowmoData& data);

private:
    struct Running {
        float TimeScale = 1.0f; // what this request asks for now
        engine::Sequence Half;  // the half under way
    };

    // One half of a request: its time scale and the field of view eased together over `seconds` of real time.
    engine::Sequence Ease(const std::shared_ptr<Running>& request, float timeScale, float fov, float seconds);
    void Finish(const std::shared_ptr<Running>& request);
    void ApplyTimeScale() const;
    void OnGamePause() { PlaySequences(false); }
    void OnGameResume() { PlaySequences(true); }
    void Subscribe(bool add);

    float m_landscaleFOV = 60.0f; // degrees, when the screen is wider than tall
    float m_portaitFOV = 60.0f;   // degrees, when the screen is taller than wide
    float m_duration = 0.0f;      // seconds of real time per half of the last request
    SlowmoData m_slowmoData;
    std::vector<std::shared_ptr<Running>> m_running; // in the order they were requested
    bool m_paused = false;
};

} // namespace game
