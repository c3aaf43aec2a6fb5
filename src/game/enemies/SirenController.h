#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine {
class AudioSource;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

// A pursuer's light bar and siren: blue and red flash in turn for as long as it lives, and the siren
// wails, switching to the fast yelp while the player is close.
class SirenController : public engine::Component {
    ENGINE_COMPONENT(SirenController)

public:
    static constexpr float kFlashOn = 0.1f;   // seconds for a light to come on
    static constexpr float kFlashOff = 0.25f; // seconds for it to fade out

    engine::Ref<engine::SpriteRenderer> m_red;
    engine::Ref<engine::SpriteRenderer> m_blue;
    engine::Ref<engine::Transform> m_cameraTransform; // what the lights face; the main camera's
    engine::Sequence sequence;
    engine::Ref<engine::AudioSource> m_audioSource;
    float m_fastSirenDistanceThreshold = 20.0f; // units from the player at or below which the yelp plays

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The clip the source was last set to play.
    const engine::AudioClip* CurrentSiren() const { return m_current.get(); }
    const engine::AudioClip* FastSiren() const { return m_fastSiren.get(); }
    const engine::AudioClip* NormalSiren() const { return m_normalSiren.get(); }

private:
    void BuildSequence();
    void FaceCamera();
    void SetSiren(const engine::AudioClipPtr& clip);

    std::string m_fastSirenPath;
    std::string m_normalSirenPath;
    engine::AudioClipPtr m_fastSiren;
    engine::AudioClipPtr m_normalSiren;
    engine::AudioClipPtr m_current;
};

} // namespace game
