#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEndFade = 0.003; // seconds faded out at the end of a one-shot, so a cut tail never clicks
constexpr double kOffsetCutoff = 15.0; // Hz; a one-shot's high-pass against offset
constexpr int kFilterUpdate = 32;      // samples between filter retunes while its cutoff sweeps

// xorshift32: tiny, and the same numbers everywhere.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}

    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t m_state;
};

// Smooths the jump of a saw or square edge over one sample so high notes do not alias into hiss.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One cycle per unit of phase, in -1..1, with hard corners: right for slow modulation.
double Shape(Waveform wave, double phase, double duty) {
    switch (wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Saw:
        return 2.0 * phase - 1.0;
    case Waveform::Square:
        return phase < duty ? 1.0 : -1.0;
    case Waveform::Triangle:
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Noise:
        break;
    }
    return 0.0;
}

// An audible oscillator: `step` is the phase advance per sample, used to round off the edges.
double Oscillate(Waveform wave, double phase, double step, double duty, NoiseSource& noise) {
    double value = wave == Waveform::Noise ? noise.Next() : Shape(wave, phase, duty);
    if (wave == Waveform::Saw) {
        value -= PolyBlep(phase, step);
    } else if (wave == Waveform::Square) {
        value += PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), step);
    }
    return value;
}

// Phase, in cycles, of a modulator at `rate` Hz after `sample` samples.
double Cycle(size_t sample, double rate, double sampleRate) {
    const double cycles = static_cast<double>(sample) * rate / sampleRate;
    return cycles - std::floor(cycles);
}

// Value of a [time, multiplier] point list at time t, joined on a log scale; 1 without points.
double PointValue(const std::vector<Vector2>& points, double t) {
    if (points.empty()) {
        return 1.0;
    }
    if (t <= points.front().x) {
        return points.front().y;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (t < points[i].x) {
            const Vector2 a = points[i - 1];
            const Vector2 b = points[i];
            const double u = (t - a.x) / (b.x - a.x);
            return std::exp(std::log(a.y) + (std::log(b.y) - std::log(a.y)) * u);
        }
    }
    return points.back().y;
}

// Level while the note is held, t seconds after it began.
double HeldLevel(const SoundEnvelope& e, double t) {
    if (t < e.Attack) {
        return t / e.Attack;
    }
    if (t < e.Attack + e.Decay) {
        const double rest = 1.0 - (t - e.Attack) / e.Decay;
        return e.Sustain + (1.0 - e.Sustain) * rest * rest;
    }
    return e.Sustain;
}

double EnvelopeLevel(const SoundEnvelope& e, double t, double gate) {
    if (t < gate) {
        return HeldLevel(e, t);
    }
    const double u = e.Release > 0.0f ? (t - gate) / e.Release : 1.0;
    return u >= 1.0 ? 0.0 : HeldLevel(e, gate) * (1.0 - u) * (1.0 - u);
}

// RBJ cookbook biquad, transposed direct form II.
class Biquad {
public:
    void Tune(SoundFilterType type, double cutoff, double q, double sampleRate) {
        const double w0 = kTwoPi * std::clamp(cutoff, 10.0, 0.49 * sampleRate) / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double c = std::cos(w0);
        double b0 = alpha, b1 = 0.0, b2 = -alpha; // band pass, 0 dB at the centre
        if (type == SoundFilterType::LowPass) {
            b0 = b2 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
        } else if (type == SoundFilterType::HighPass) {
            b0 = b2 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
        }
        const double a0 = 1.0 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2.0 * c / a0;
        m_a2 = (1.0 - alpha) / a0;
    }

    double Process(double x) {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return y;
    }

private:
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_z1 = 0.0, m_z2 = 0.0;
};

struct Voice {
    double Start;     // seconds from the clip's start
    double Gate;      // seconds held
    double Frequency; // Hz
};

struct Canvas {
    std::vector<double> Samples;
    size_t Limit; // nothing is drawn at or beyond this sample
    double SampleRate;
};

// Hz of a note at `base`, `sample` samples after it began, with the layer's sweep and vibrato.
double FrequencyAt(const SoundLayer& layer, double base, size_t sample, double sampleRate) {
    double frequency = base * PointValue(layer.Sweep, static_cast<double>(sample) / sampleRate);
    if (layer.Vibrato.Depth > 0.0f) {
        const double lfo = Shape(layer.Vibrato.Shape, Cycle(sample, layer.Vibrato.Rate, sampleRate), 0.5);
        frequency *= std::exp2(layer.Vibrato.Depth * lfo / 12.0);
    }
    return frequency;
}

double PhaseStep(double frequency, double sampleRate) {
    return std::min(frequency / sampleRate, 0.5);
}

double Tremolo(const SoundModulation& tremolo, size_t sample, double sampleRate) {
    if (tremolo.Depth <= 0.0f) {
        return 1.0;
    }
    const double lfo = Shape(tremolo.Shape, Cycle(sample, tremolo.Rate, sampleRate), 0.5);
    return 1.0 - tremolo.Depth * (0.5 - 0.5 * lfo);
}

void RenderVoice(const SoundLayer& layer, const Voice& voice, NoiseSource& noise, Canvas& canvas) {
    const auto first = static_cast<size_t>(std::llround(voice.Start * canvas.SampleRate));
    const double seconds = voice.Gate + layer.Envelope.Release;
    const size_t count = std::min(static_cast<size_t>(std::ceil(seconds * canvas.SampleRate)),
                                  canvas.Limit > first ? canvas.Limit - first : 0);
    if (canvas.Samples.size() < first + count) {
        canvas.Samples.resize(first + count, 0.0);
    }
    const bool filtered = layer.Filter.Type != SoundFilterType::None;
    Biquad filter;
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / canvas.SampleRate;
        const double step =
            PhaseStep(FrequencyAt(layer, voice.Frequency, i, canvas.SampleRate), canvas.SampleRate);
        double sample = Oscillate(layer.Wave, phase, step, layer.Duty, noise);
        if (filtered) {
            if (i % kFilterUpdate == 0) {
                filter.Tune(layer.Filter.Type, layer.Filter.Cutoff * PointValue(layer.Filter.Sweep, t),
                            layer.Filter.Resonance, canvas.SampleRate);
            }
            sample = filter.Process(sample);
        }
        const double level =
            EnvelopeLevel(layer.Envelope, t, voice.Gate) * Tremolo(layer.Tremolo, i, canvas.SampleRate);
        canvas.Samples[first + i] += layer.Gain * level * sample;
        phase += step;
        phase -= std::floor(phase);
    }
}

// A layer without a pattern or length sounds for the whole clip, and a loop's one runs on into the
// crossfade so its end can be blended into its start.
bool LastsWholeClip(const SoundLayer& layer) {
    return layer.Notes.empty() && layer.Length <= 0.0f;
}

// The factor, within a hair of 1, that fits a whole number of cycles into a loop's `samples`, so a
// steady tone meets itself at the seam.
double LoopTuning(const SoundLayer& layer, double base, size_t samples, double sampleRate) {
    double cycles = 0.0;
    for (size_t i = 0; i < samples; ++i) {
        cycles += PhaseStep(FrequencyAt(layer, base, i, sampleRate), sampleRate);
    }
    return cycles >= 1.0 ? std::round(cycles) / cycles : 1.0;
}

std::vector<Voice> VoicesOf(const SoundLayer& layer, const SoundRecipe& recipe, size_t length) {
    const double beat = recipe.SecondsPerBeat();
    std::vector<Voice> voices;
    if (!layer.Notes.empty()) {
        for (const SoundNote& note : layer.Notes) {
            voices.push_back({note.Start * beat, note.Length * beat, note.Frequency});
        }
        return voices;
    }
    Voice voice{layer.Start * beat, layer.Length * beat, layer.Frequency};
    if (LastsWholeClip(layer)) {
        voice.Gate = recipe.Duration - voice.Start + (recipe.Loop ? recipe.Crossfade : 0.0);
    }
    if (recipe.Loop && LastsWholeClip(layer) && layer.Wave != Waveform::Noise) {
        const auto first = static_cast<size_t>(std::llround(voice.Start * recipe.SampleRate));
        voice.Frequency *=
            LoopTuning(layer, voice.Frequency, length - std::min(first, length), recipe.SampleRate);
    }
    voices.push_back(voice);
    return voices;
}

// Equal-power blend of the stretch after the loop's end into its start: the sample after the last is
// then the one that would have followed it.
void CrossfadeLoop(std::vector<double>& samples, size_t length, size_t fade) {
    for (size_t i = 0; i < fade && length + i < samples.size(); ++i) {
        const double w = (static_cast<double>(i) / static_cast<double>(fade)) * std::numbers::pi / 2.0;
        samples[i] = samples[i] * std::sin(w) + samples[length + i] * std::cos(w);
    }
}

// Notes still ringing past the loop's end sound over its start, as they would when it repeats.
void FoldLoop(std::vector<double>& samples, size_t length) {
    for (size_t i = length; i < samples.size(); ++i) {
        samples[i % length] += samples[i];
    }
}

std::vector<double> RenderLayer(const SoundLayer& layer, const SoundRecipe& recipe, size_t length,
                                std::uint32_t seed) {
    Canvas canvas{std::vector<double>(length, 0.0), recipe.Loop ? 2 * length : length,
                  static_cast<double>(recipe.SampleRate)};
    NoiseSource noise(seed);
    for (const Voice& voice : VoicesOf(layer, recipe, length)) {
        RenderVoice(layer, voice, noise, canvas);
    }
    if (recipe.Loop && LastsWholeClip(layer)) {
        CrossfadeLoop(canvas.Samples, length,
                      static_cast<size_t>(std::llround(recipe.Crossfade * canvas.SampleRate)));
    } else if (recipe.Loop) {
        FoldLoop(canvas.Samples, length);
    }
    canvas.Samples.resize(length);
    return std::move(canvas.Samples);
}

std::uint32_t LayerSeed(int recipeSeed, size_t layer) {
    std::uint64_t z = static_cast<std::uint64_t>(recipeSeed) * 0x9e3779b97f4a7c15ull + layer + 1;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// Lopsided waves (a narrow square) push the mix off centre, which wastes headroom and thumps when a
// sound starts or stops. A loop loses its average, which keeps its seam; a one-shot, which starts from
// silence, goes through a gentle high-pass instead.
void RemoveOffset(std::vector<double>& mix, const SoundRecipe& recipe) {
    if (recipe.Loop) {
        double sum = 0.0;
        for (double sample : mix) {
            sum += sample;
        }
        const double mean = sum / static_cast<double>(mix.size());
        for (double& sample : mix) {
            sample -= mean;
        }
        return;
    }
    const double pole = 1.0 - kTwoPi * kOffsetCutoff / recipe.SampleRate;
    double previousIn = 0.0, previousOut = 0.0;
    for (double& sample : mix) {
        const double out = sample - previousIn + pole * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

} // namespace

std::vector<float> SoundSynthesizer::Render(const SoundRecipe& recipe) {
    const auto length = static_cast<size_t>(
        std::max<long long>(1, std::llround(static_cast<double>(recipe.Duration) * recipe.SampleRate)));
    std::vector<double> mix(length, 0.0);
    for (size_t i = 0; i < recipe.Layers.size(); ++i) {
        std::vector<double> layer = RenderLayer(recipe.Layers[i], recipe, length, LayerSeed(recipe.Seed, i));
        for (size_t s = 0; s < length; ++s) {
            mix[s] += layer[s];
        }
    }
    RemoveOffset(mix, recipe);
    if (!recipe.Loop) {
        const auto fade = std::min(length, static_cast<size_t>(kEndFade * recipe.SampleRate));
        for (size_t i = 0; i < fade; ++i) {
            mix[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    double peak = 0.0;
    for (double sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    const double gain = peak > 0.0 ? recipe.Volume / peak : 0.0;
    std::vector<float> out(length);
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [gain](double s) { return static_cast<float>(s * gain); });
    return out;
}

AudioClipPtr SoundSynthesizer::Synthesize(const SoundRecipe& recipe, std::string name) {
    std::vector<float> mix = Render(recipe);
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<const AudioClip>(std::move(name), recipe.SampleRate, std::move(pcm));
}

} // namespace engine
