#include "engine/audio/Audio.h"

#include "engine/audio/AudioDevice.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_muted{false};
} // namespace

void Audio::SetMasterVolume(float volume) {
    World::Current().Service<AudioDevice>().SetMasterVolume(volume);
}

float Audio::MasterVolume() {
    return World::Current().Service<AudioDevice>().MasterVolume();
}

// Devices pick the switch up when they next place the listener, in the frame's render phase.
void Audio::SetMuted(bool muted) {
    g_muted = muted;
}

bool Audio::IsMuted() {
    return g_muted;
}

} // namespace engine
