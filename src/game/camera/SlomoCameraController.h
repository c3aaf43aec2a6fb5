#pragma once

#include "game/core/SlowmoData.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Plays slow-motion requests: the time scale eases down to 0.1 while one virtual camera zooms in, then
// both ease back, all on real time so that the slowed game does not slow the sequence itself. Between
// requests it keeps the camera's field of view matched to the screen's orientation.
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
    // Plays (true) or pauses (false) the halves of the last request.
    void PlaySequences(bool value);
    void OnSlowmoActivated(const SlowmoData& data);

private:
    // One half of a request: the time scale and the field of view eased together over `seconds` of real time.
    engine::Sequence Ease(float timeScale, float fov, float seconds);
    void OnGamePause() { PlaySequences(false); }
    void OnGameResume() { PlaySequences(true); }
    void Subscribe(bool add);

    float m_landscaleFOV = 60.0f; // degrees, when the screen is wider than tall
    float m_portaitFOV = 60.0f;   // degrees, when the screen is taller than wide
    float m_duration = 0.0f;      // seconds of real time per half of the last request
    SlowmoData m_slowmoData;
    engine::Sequence m_pauseTimescaleSeq;
    engine::Sequence m_resumeTimescaleSeq;
};

} // namespace game
