/*
 * Runs playback on two tracks that Play starts together: a voice on the AudioDevice, which makes
 * the sound, and a playhead counted here, which answers IsPlaying and Time. Awake has to run
 * first, as it sets the device the other methods use. LateUpdate stops playback if the clip was
 * swapped, sends settings that changed, then advances the playhead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::Describe(FieldVisitor& v) {
    v.AssetField("Clip", ClipPath);
    v.Field("Volume", Volume);
    v.Field("Pitch", Pitch);
    v.Field("Loop", Loop);
    v.Field("Mute", Mute);
    v.Field("PlayOnAwake", PlayOnAwake);
    v.Field("Spatial", Spatial);
    v.Field("MinDistance", MinDistance);
    v.Field("MaxDistance", MaxDistance);
}

void AudioSource::Awake() {
    m_device = &GetWorld().Service<AudioDevice>();
    if (!Clip && !ClipPath.empty()) {
        Clip = GetWorld().Service<AudioClipLibrary>().Load(ClipPath);
    }
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    m_device->DestroyVoice(m_voice);
    m_voice = 0;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("{}: cannot play while disabled or inactive", DebugName());
        return;
    }
    if (!Clip) {
        Stop();
        return;
    }
    // The voice is kept from one Play to the next until OnDestroy. If none was free it stays 0,
    // and the next Play asks again.
    if (m_voice == 0) {
        m_voice = m_device->CreateVoice();
    }
    m_boundClip = Clip;
    m_sent = Settings();
    m_device->PlayVoice(m_voice, m_boundClip, m_sent);
    m_playing = true;
    m_time = 0.0;
    m_playFrame = GetWorld().GetClock().FrameCount;
}

void AudioSource::Stop() {
    if (m_playing) {
        m_device->StopVoice(m_voice);
    }
    m_playing = false;
    m_time = 0.0;
}

void AudioSource::LateUpdate() {
    if (!m_playing) {
        return;
    }
    if (Clip != m_boundClip) {
        Stop(); // a new clip waits for Play
        return;
    }
    if (const VoiceSettings now = Settings(); now != m_sent) {
        m_sent = now;
        m_device->UpdateVoice(m_voice, m_sent);
    }
    AdvancePlayhead();
}

void AudioSource::AdvancePlayhead() {
    const Clock& clock = GetWorld().GetClock();
    if (clock.FrameCount == m_playFrame) {
        return;
    }
    // Uses the pitch last sent to the device: 0.016 s at pitch 2 moves the playhead 0.032 s.
    m_time += static_cast<double>(clock.UnscaledDeltaTime) * m_sent.Pitch;
    const double length = m_boundClip->Length();
    if (m_time < length) {
        return;
    }
    // The length test keeps fmod from dividing by 0. The overshoot carries over: 2.03 s into a 2 s
    // loop becomes 0.03 s.
    if (Loop && length > 0.0) {
        m_time = std::fmod(m_time, length);
    } else {
        m_playing = false; // the device's voice ends on its own
        m_time = 0.0;
    }
}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings settings;
    settings.Gain = Mute ? 0.0f : std::clamp(Volume, 0.0f, 1.0f);
    settings.Pitch = std::max(Pitch, 0.0f);
    settings.Loop = Loop;
    settings.Spatial = Spatial;
    // Held at zero when not spatial, so moving the object does not count as a change to send.
    settings.Position = Spatial ? GetTransform().Position() : Vector3(0.0f);
    settings.MinDistance = MinDistance;
    settings.MaxDistance = MaxDistance;
    return settings;
}

} // namespace engine
