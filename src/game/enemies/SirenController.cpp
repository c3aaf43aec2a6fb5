/*
 * Flashes two lights in turn and switches a looping siren clip by the player's distance. Awake
 * loads the clips, which Start needs when it sets the normal one going, along with the endless
 * light sequence. Update then turns the lights to the camera and compares the clip it wants with
 * m_current, so that a clip already set is not restarted every frame.
 */
#include "game/enemies/SirenController.h"

#include "game/core/Events.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

// The light's alpha towards `alpha`; a light the template left out is skipped.
engine::Tween Fade(const engine::Ref<engine::SpriteRenderer>& light, float alpha, float seconds) {
    // Both lambdas hold their own reference to the light and test it at each call, since it may be
    // gone while the tween still runs.
    return engine::Tweens::To([light] { return light ? light->Color.a : 0.0f; },
                              [light](float a) {
                                  if (light) {
                                      light->Color.a = a;
                                  }
                              },
                              alpha, seconds);
}

} // namespace

void SirenController::Describe(engine::FieldVisitor& v) {
    v.Field("m_red", m_red);
    v.Field("m_blue", m_blue);
    v.AssetField("m_fastSiren", m_fastSirenPath);
    v.AssetField("m_normalSiren", m_normalSirenPath);
    v.Field("m_audioSource", m_audioSource);
    v.Field("m_fastSirenDistanceThreshold", m_fastSirenDistanceThreshold);
}

void SirenController::Awake() {
    auto& clips = GetWorld().Service<engine::AudioClipLibrary>();
    // An empty path leaves the clip null, and SetSiren passes that on to the source like any other
    // clip.
    m_fastSiren = m_fastSirenPath.empty() ? nullptr : clips.Load(m_fastSirenPath);
    m_normalSiren = m_normalSirenPath.empty() ? nullptr : clips.Load(m_normalSirenPath);
}

void SirenController::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        m_cameraTransform = &camera->GetTransform();
    }
    BuildSequence();
    SetSiren(m_normalSiren);
}

void SirenController::BuildSequence() {
    sequence = engine::Tweens::NewSequence();
    // Appended fades run one after another, blue and then red, so one loop lasts 0.1 + 0.25 + 0.1
    // + 0.25 = 0.7 s.
    sequence.Append(Fade(m_blue, 1.0f, kFlashOn))
        .Append(Fade(m_blue, 0.0f, kFlashOff))
        .Append(Fade(m_red, 1.0f, kFlashOn))
        .Append(Fade(m_red, 0.0f, kFlashOff))
        .SetLoops(engine::kInfiniteLoops, engine::LoopType::Restart)
        .SetLink(GetGameObject());
}

// The clip changes, and restarts, only when the player crosses the threshold.
void SirenController::Update() {
    engine::Transform* player = Events::GetPlayerTransform();
    if (!player) {
        return;
    }
    // Comes after the player test, so the lights stop turning to the camera while there is no
    // player.
    FaceCamera();
    const float distance = engine::Distance(GetTransform().Position(), player->Position());
    // A player exactly at the threshold gets the fast clip.
    const engine::AudioClipPtr& wanted =
        distance <= m_fastSirenDistanceThreshold ? m_fastSiren : m_normalSiren;
    if (wanted != m_current) {
        SetSiren(wanted);
    }
}

void SirenController::FaceCamera() {
    if (!m_cameraTransform) {
        return;
    }
    const engine::Vector3 camera = m_cameraTransform->Position();
    for (const engine::Ref<engine::SpriteRenderer>& light : {m_red, m_blue}) {
        if (light) {
            light->GetTransform().LookAt(camera);
        }
    }
}

void SirenController::SetSiren(const engine::AudioClipPtr& clip) {
    // Recorded even when there is no source, so Update finds the wanted clip already current and
    // does not call again each frame.
    m_current = clip;
    if (!m_audioSource) {
        return;
    }
    m_audioSource->Clip = clip;
    m_audioSource->Loop = true;
    m_audioSource->Play();
}

void SirenController::OnDestroy() {
    sequence.Kill();
}

} // namespace game
