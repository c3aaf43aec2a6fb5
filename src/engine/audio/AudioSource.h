#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <string>

namespace engine {

// Plays one clip at a time. Settings changed by code take effect at the end of the frame (LateUpdate).
// Playback runs on real time, so pausing the game does not pause sounds, and the source keeps its own
// playhead, so IsPlaying and Time read the same with or without a sound device.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioClipPtr Clip;
    // Designer field "Clip": a recipe's resource path ("Sounds/EngineHum"), loaded on Awake when Clip is
    // unset.
    std::string ClipPath;
    float Volume = 1.0f; // 0..1
    float Pitch = 1.0f;  // playback speed: 2 sounds an octave higher and ends in half the time
    bool Loop = false;
    bool Mute = false;          // keeps playing, unheard
    bool PlayOnAwake = false;   // plays each time the source is enabled
    bool Spatial = false;       // heard from its transform's position rather than at the listener
    float MinDistance = 1.0f;   // units; full loudness within this distance
    float MaxDistance = 500.0f; // units; no quieter beyond this distance

    void Describe(FieldVisitor& v) override;

    // From the start of Clip, replacing whatever was playing. Needs the source enabled and active.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds into the clip (at pitch 1), 0 when stopped.
    float Time() const { return static_cast<float>(m_time); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    VoiceSettings Settings() const;
    void AdvancePlayhead();

    AudioDevice* m_device = nullptr;
    int m_voice = 0;
    AudioClipPtr m_boundClip; // held while the device may still have it on this voice
    VoiceSettings m_sent;
    bool m_playing = false;
    double m_time = 0.0;
    std::int64_t m_playFrame = -1; // the frame Play was called in; that frame's time is not counted
};

} // namespace engine
