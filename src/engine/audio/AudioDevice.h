#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioListener;

// What a source asks of its voice; compared so unchanged settings are not sent again.
struct VoiceSettings {
    float Gain = 1.0f;  // 0..1
    float Pitch = 1.0f; // playback speed
    bool Loop = false;
    bool Spatial = false; // false plays at the listener, unattenuated
    Vector3 Position{0.0f};
    float MinDistance = 1.0f;   // units; full loudness this close
    float MaxDistance = 500.0f; // units; no quieter beyond

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

// The world's sound output on OpenAL Soft. It honours ALSOFT_DRIVERS and ALSOFT_CONF (headless runs set
// ALSOFT_DRIVERS=null; tests point ALSOFT_CONF at the wave writer). When no device opens it logs one
// warning and plays silently: every call still works and sources keep their own time. The sound
// libraries' own lines about a missing device are silenced unless ALSOFT_LOGLEVEL is set.
// Each frame, in the render phase, it places the listener: the newest enabled AudioListener, else the
// main camera, else the origin.
class AudioDevice : public WorldService {
public:
    explicit AudioDevice(World& world);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsOpen() const;
    // The OpenAL device's name, empty when silent.
    std::string DeviceName() const;

    // A playback channel, or 0 (no channel) when silent or out of channels; every voice call accepts 0.
    int CreateVoice();
    void DestroyVoice(int voice);
    // Plays the clip from its start, replacing whatever the voice played.
    void PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings);
    void UpdateVoice(int voice, const VoiceSettings& settings);
    void StopVoice(int voice);

    // 0..1; 1 when the device opens.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_masterVolume; }

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct Backend;

    void FollowListener();
    void PlaceListener();
    void ApplyListenerGain();

    World& m_world;
    std::unique_ptr<Backend> m_backend; // null when silent
    float m_masterVolume = 1.0f;
    std::vector<Ref<AudioListener>> m_listeners; // in the order they were enabled
};

} // namespace engine
