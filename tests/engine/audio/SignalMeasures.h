#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::audio_test {

inline std::vector<float> ToFloat(std::span<const std::int16_t> pcm) {
    std::vector<float> samples;
    samples.reserve(pcm.size());
    for (std::int16_t s : pcm) {
        samples.push_back(static_cast<float>(s) / 32767.0f);
    }
    return samples;
}

inline float Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

inline float Peak(std::span<const float> samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Sign changes per second; twice the frequency of a pure tone.
inline float ZeroCrossingRate(std::span<const float> samples, int sampleRate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    }
    return samples.size() < 2 ? 0.0f
                              : static_cast<float>(crossings) * static_cast<float>(sampleRate) /
                                    static_cast<float>(samples.size() - 1);
}

// The largest jump between neighbouring samples inside the clip, and the jump from its last sample back
// to its first, which a loop makes every time it repeats.
struct Seam {
    float LargestInnerStep = 0.0f;
    float WrapStep = 0.0f;
};

inline Seam MeasureSeam(std::span<const float> samples) {
    Seam seam;
    for (size_t i = 1; i < samples.size(); ++i) {
        seam.LargestInnerStep = std::max(seam.LargestInnerStep, std::abs(samples[i] - samples[i - 1]));
    }
    seam.WrapStep = samples.empty() ? 0.0f : std::abs(samples.front() - samples.back());
    return seam;
}

} // namespace engine::audio_test
