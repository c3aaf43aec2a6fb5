#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono 16-bit PCM sound data. Immutable once made; sources share it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    int SampleCount() const { return static_cast<int>(m_samples.size()); }
    // Seconds at pitch 1.
    float Length() const;

private:
    std::string m_name;
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
