/*
 * Checks and measures clip data: the constructor refuses a sample rate of zero or less, so Length
 * can divide by it.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_samples(std::move(samples)) {
    if (m_sampleRate <= 0) {
        throw std::invalid_argument("audio clip " + m_name + ": sample rate must be positive");
    }
}

// 22050 samples at a rate of 44100 last 0.5 seconds.
float AudioClip::Length() const {
    return static_cast<float>(m_samples.size()) / static_cast<float>(m_sampleRate);
}

} // namespace engine
