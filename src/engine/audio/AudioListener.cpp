/*
 * Adds the listener to the world's audio device when enabled and removes it when disabled, if a
 * device is found.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioListener::OnEnable() {
    GetWorld().Service<AudioDevice>().AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* device = GetWorld().FindService<AudioDevice>()) {
        device->RemoveListener(*this);
    }
}

} // namespace engine
