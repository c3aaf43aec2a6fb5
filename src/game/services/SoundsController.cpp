/*
 * Plays each requested sound on the one audio source that belongs to its nature. Awake creates the
 * sources, Start launches a routine that prepares clips once the configuration exists, and
 * OnPlayAudio uses both, looking up the sound's settings and then its channel.
 */
#include "game/services/SoundsController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/SoundsConfig.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace game {

void SoundsController::Awake() {
    // Counts through the enum's integer values with both ends included, so every value from Min to
    // Max must be a real nature.
    for (int n = static_cast<int>(Min); n <= static_cast<int>(Max); ++n) {
        m_audioSources[static_cast<AudioNature>(n)] = &GetGameObject().AddComponent<engine::AudioSource>();
    }
}

void SoundsController::Start() {
    StartRoutine(LoadClipsOnceConfigured());
}

engine::Routine SoundsController::LoadClipsOnceConfigured() {
    co_await engine::Wait::Until([] { return Configs::SoundsConfig != nullptr; });
    const std::shared_ptr<SoundsConfig> config = Configs::SoundsConfig;
    auto& clips = GetWorld().Service<engine::AudioClipLibrary>();
    for (const AudioInfo& info : config->Audios) {
        if (!info.Clip.empty()) {
            clips.Prepare(info.Clip);
        }
    }
}

void SoundsController::OnEnable() {
    Events::OnPlayAudio.Subscribe({this, &SoundsController::OnPlayAudio});
}

void SoundsController::OnDisable() {
    Events::OnPlayAudio.Unsubscribe({this, &SoundsController::OnPlayAudio});
}

engine::AudioSource* SoundsController::Channel(AudioNature nature) const {
    // Uses find because operator[] would insert an empty entry for an unknown nature, and cannot
    // be called in a const method.
    auto found = m_audioSources.find(nature);
    return found == m_audioSources.end() ? nullptr : found->second.Get();
}

// Throws while the sound configuration has not arrived, which stops the raise.
void SoundsController::OnPlayAudio(AudioType audio) {
    const AudioInfo* info = Configs::Get(Configs::SoundsConfig).GetAudioInfo(audio);
    if (!info) {
        return;
    }
    engine::AudioSource* channel = Channel(info->Nature);
    if (!channel) {
        return;
    }
    // The source is shared by all sounds of this nature, so loop, volume and clip are all set anew
    // before Play; otherwise the last sound's settings would carry over.
    channel->Loop = info->Loop;
    channel->Volume = info->Volume;
    channel->Clip = GetWorld().Service<engine::AudioClipLibrary>().Load(info->Clip);
    channel->Play();
}

} // namespace game
