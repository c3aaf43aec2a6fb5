#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <map>

namespace engine {
class AudioSource;
}

namespace game {

// Plays the interface sounds and the music raised through the hub. Each kind of sound has its own
// channel, so effects never cut the music off and a new sound on a channel replaces the one before.
class SoundsController : public engine::Component {
    ENGINE_COMPONENT(SoundsController)

public:
    static constexpr AudioNature Min = AudioNature::Sfx;
    static constexpr AudioNature Max = AudioNature::Music;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The channel of one kind of sound; null before the controller is created.
    engine::AudioSource* Channel(AudioNature nature) const;

private:
    void OnPlayAudio(AudioType audio);
    // Has the configured sounds made in the background from the frame the configuration is there, so that
    // no frame pays for synthesis: a sound played before it is done waits only for what is left of it.
    engine::Routine LoadClipsOnceConfigured();

    std::map<AudioNature, engine::Ref<engine::AudioSource>> m_audioSources;
};

} // namespace game
