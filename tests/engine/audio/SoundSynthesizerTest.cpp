/*
 * Judges rendered audio by measuring it, not by comparing it with stored samples: level by Rms,
 * pitch by zero crossings and loop joins by MeasureSeam. JSON text goes through Recipe and Render
 * to become float samples, and Window cuts out the stretch to measure. Tests that need a finished
 * clip call Synthesize instead. The recipes in the assets folder are also held to general rules on
 * loudness, seams and silent endings.
 */
#include "SignalMeasures.h"

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {
namespace {

using audio_test::MeasureSeam;
using audio_test::Rms;
using audio_test::ZeroCrossingRate;

// Window turns seconds into sample indices with this rate, so it only fits recipes rendered at
// 44100 Hz. The recipes measured through it leave SampleRate out and rely on the default.
constexpr int kRate = 44100;

SoundRecipe Recipe(const std::string& text) {
    std::vector<std::string> errors;
    auto recipe = SoundRecipe::FromText(text, "test recipe", errors);
    EXPECT_TRUE(recipe) << ::testing::PrintToString(errors);
    // ASSERT cannot be used in a function that returns a value, so a refused recipe is recorded as
    // a failure above and the test goes on with a default one.
    return recipe.value_or(SoundRecipe{});
}

std::vector<float> Render(const std::string& text) {
    return SoundSynthesizer::Render(Recipe(text));
}

// Only the end is clamped to the clip, so `from` must lie within it and not after `to`. The span
// points into the caller's vector, which has to outlive it.
std::span<const float> Window(const std::vector<float>& samples, float from, float to) {
    const auto begin = static_cast<size_t>(from * kRate);
    const auto end = std::min(samples.size(), static_cast<size_t>(to * kRate));
    return std::span<const float>(samples).subspan(begin, end - begin);
}

std::vector<std::filesystem::path> ShippedRecipes() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HEATRUN_SOURCE_DIR) /
                                                                 "assets" / "Sounds")) {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

SoundRecipe ShippedRecipe(const std::filesystem::path& file) {
    std::vector<std::string> errors;
    auto recipe = SoundRecipe::FromFile(file, errors);
    EXPECT_TRUE(recipe) << ::testing::PrintToString(errors);
    return recipe.value_or(SoundRecipe{});
}

TEST(SoundSynthesizerTest, ClipsLastTheirDurationAtTheirRate) {
    const std::vector<std::tuple<float, int, int>> cases = {
        {1.0f, 44100, 44100}, {0.5f, 22050, 11025}, {0.07f, 44100, 3087}, {2.25f, 8000, 18000}};
    for (const auto& [duration, rate, samples] : cases) {
        SoundRecipe recipe = Recipe(R"({"Duration": 1, "Layers": [{"Frequency": 100}]})");
        // Set after parsing, so the pair skips the parser's checks. The 100 Hz tone stays below
        // half of even the lowest rate, 8000 Hz. The expected count is duration times rate, such
        // as 2.25 * 8000 = 18000.
        recipe.Duration = duration;
        recipe.SampleRate = rate;
        AudioClipPtr clip = SoundSynthesizer::Synthesize(recipe, "Tone");
        EXPECT_EQ(clip->SampleCount(), samples) << duration << " s at " << rate;
        EXPECT_EQ(clip->SampleRate(), rate);
        EXPECT_NEAR(clip->Length(), duration, 1e-4f);
    }
}

TEST(SoundSynthesizerTest, ShippedSoundsAreAudibleAndPeakAtTheirVolume) {
    for (const auto& file : ShippedRecipes()) {
        const SoundRecipe recipe = ShippedRecipe(file);
        AudioClipPtr clip = SoundSynthesizer::Synthesize(recipe, file.stem().string());
        const std::vector<float> samples = audio_test::ToFloat(clip->Samples());
        EXPECT_NEAR(clip->Length(), recipe.Duration, 1e-4f) << file;
        // The peak has to equal Volume however many layers a recipe mixes and whatever their
        // gains.
        EXPECT_NEAR(audio_test::Peak(samples), recipe.Volume, 1e-3f) << file;
        // A clip with a single spike would pass the peak check; this floor on the average level
        // catches one that is otherwise nearly silent.
        EXPECT_GT(Rms(samples), 0.04f) << file;
    }
}

TEST(SoundSynthesizerTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    const std::string noise = R"({"Duration": 0.3, "Seed": 4, "Layers": [
        {"Wave": "Noise", "Filter": {"Type": "LowPass", "Cutoff": 2000}}, {"Wave": "Saw", "Frequency": 300}]})";
    const std::vector<float> first = Render(noise);
    // Exact equality of floats: rendering may not depend on anything outside the recipe, such as a
    // random state kept between calls.
    EXPECT_EQ(first, Render(noise));

    SoundRecipe reseeded = Recipe(noise);
    reseeded.Seed = 5;
    EXPECT_NE(first, SoundSynthesizer::Render(reseeded));
}

TEST(SoundSynthesizerTest, TonesSoundAtTheirFrequency) {
    struct Case {
        const char* Layer;
        float Hz;
    };
    const std::vector<Case> cases = {
        {R"({"Wave": "Sine", "Frequency": 440})", 440.0f},
        {R"({"Wave": "Square", "Frequency": 1000})", 1000.0f},
        {R"({"Wave": "Saw", "Frequency": 220})", 220.0f},
        {R"({"Wave": "Triangle", "Frequency": 330})", 330.0f},
        {R"({"Wave": "Sine", "Pattern": "A5", "Step": 1})", 880.0f}, // a note from a pattern
        {R"({"Wave": "Sine", "Frequency": 300, "Pattern": "x", "Step": 1})",
         300.0f}, // a hit at the layer's pitch
    };
    for (const Case& c : cases) {
        const std::vector<float> samples =
            Render(std::string(R"({"Duration": 1, "Layers": [)") + c.Layer + "]}");
        // A plain wave crosses zero twice a cycle, so 440 Hz gives 880 crossings a second. The
        // tolerance is 1% of that, here 8.8. Leaving out the first and last tenth of a second
        // keeps the clip's edges from counting.
        EXPECT_NEAR(ZeroCrossingRate(Window(samples, 0.1f, 0.9f), kRate), 2.0f * c.Hz, 0.02f * c.Hz)
            << c.Layer;
    }
}

TEST(SoundSynthesizerTest, FrequencySweepsAndVibratoBendThePitch) {
    const std::vector<float> sweep =
        Render(R"({"Duration": 1, "Layers": [{"Frequency": 400, "Sweep": [[0.2, 1], [0.8, 2]]}]})");
    // Before the first sweep point its value is held, so the pitch is 400 * 1 Hz, or 800 crossings
    // a second. After the last point it is 400 * 2 Hz, or 1600.
    EXPECT_NEAR(ZeroCrossingRate(Window(sweep, 0.0f, 0.2f), kRate), 800.0f, 20.0f);
    EXPECT_NEAR(ZeroCrossingRate(Window(sweep, 0.8f, 1.0f), kRate), 1600.0f, 30.0f);
    // Log-scale joining: halfway through the sweep the pitch is up half an octave.
    EXPECT_NEAR(ZeroCrossingRate(Window(sweep, 0.45f, 0.55f), kRate), 800.0f * std::sqrt(2.0f), 40.0f);

    // A square vibrato of 12 semitones at 2 Hz: a quarter second at each octave in turn.
    const std::vector<float> vibrato = Render(
        R"({"Duration": 1, "Layers": [{"Frequency": 500, "Vibrato": {"Rate": 2, "Depth": 12, "Shape": "Square"}}]})");
    // Twelve semitones up is 1000 Hz and twelve down is 250 Hz, so 2000 and then 500 crossings a
    // second. The windows keep 0.02 s away from the flips at 0.25 s and 0.5 s.
    EXPECT_NEAR(ZeroCrossingRate(Window(vibrato, 0.02f, 0.23f), kRate), 2000.0f, 40.0f);
    EXPECT_NEAR(ZeroCrossingRate(Window(vibrato, 0.27f, 0.48f), kRate), 500.0f, 20.0f);
}

TEST(SoundSynthesizerTest, EnvelopeShapesEachNote) {
    // Attack 0.05 s, decay to half over 0.05 s, held until 0.4 s, released over 0.2 s.
    const std::vector<float> samples = Render(R"({"Duration": 1, "Volume": 1, "Layers": [{"Frequency": 500,
        "Length": 0.4, "Envelope": {"Attack": 0.05, "Decay": 0.05, "Sustain": 0.5, "Release": 0.2}}]})");
    const float full = 1.0f / std::sqrt(2.0f); // a sine peaking at 1
    EXPECT_LT(Rms(Window(samples, 0.0f, 0.01f)), 0.15f * full);
    // Attack and decay are over at 0.1 s, so this window holds nothing but the sustain level.
    EXPECT_NEAR(Rms(Window(samples, 0.15f, 0.4f)), 0.5f * full, 0.02f);
    // The release runs from 0.4 s to 0.6 s. A straight line down from 0.5 would still measure
    // about 0.07 of full here, so the limit asks for a release that falls faster at first.
    EXPECT_LT(Rms(Window(samples, 0.55f, 0.6f)), 0.05f * full);
    EXPECT_LT(Rms(Window(samples, 0.61f, 1.0f)), 1e-6f);
}

TEST(SoundSynthesizerTest, FiltersPassTheirBandAndStopTheRest) {
    // The same tone plays filtered for the first half second and plain for the second; the ratio of
    // their levels is the filter's gain at that pitch.
    struct Case {
        const char* Filter;
        float Hz;
        float MinGain, MaxGain;
    };
    // The range 0.67 to 0.74 brackets 1 / sqrt(2) = 0.707. The stop limits lie a decade from the
    // cutoff, where a first-order slope would still let through about 0.1, so 0.02 needs a steeper
    // one. A second-order band-pass with a Q of 2 passes about 0.05 at that distance, just under
    // its 0.06.
    const std::vector<Case> cases = {
        {R"({"Type": "LowPass", "Cutoff": 1000})", 100.0f, 0.95f, 1.05f},
        {R"({"Type": "LowPass", "Cutoff": 1000})", 1000.0f, 0.67f, 0.74f}, // -3 dB at the cutoff
        {R"({"Type": "LowPass", "Cutoff": 1000})", 10000.0f, 0.0f, 0.02f},
        {R"({"Type": "HighPass", "Cutoff": 1000})", 100.0f, 0.0f, 0.02f},
        {R"({"Type": "HighPass", "Cutoff": 1000})", 10000.0f, 0.95f, 1.05f},
        {R"({"Type": "BandPass", "Cutoff": 1000, "Resonance": 2})", 1000.0f, 0.95f, 1.05f},
        {R"({"Type": "BandPass", "Cutoff": 1000, "Resonance": 2})", 100.0f, 0.0f, 0.06f},
        {R"({"Type": "BandPass", "Cutoff": 1000, "Resonance": 2})", 10000.0f, 0.0f, 0.06f},
    };
    for (const Case& c : cases) {
        const std::string tone = std::to_string(c.Hz);
        const std::vector<float> samples = Render(R"({"Duration": 1, "Layers": [
            {"Frequency": )" + tone + R"(, "Length": 0.5, "Filter": )" +
                                                  c.Filter + R"(},
            {"Frequency": )" + tone + R"(, "Start": 0.5}]})");
        // Both halves belong to one clip, so scaling the whole clip to its Volume cancels out in
        // the ratio. The windows start 0.1 s into each half to let the filter settle.
        const float gain = Rms(Window(samples, 0.1f, 0.4f)) / Rms(Window(samples, 0.6f, 0.9f));
        EXPECT_GE(gain, c.MinGain) << c.Filter << " at " << c.Hz << " Hz";
        EXPECT_LE(gain, c.MaxGain) << c.Filter << " at " << c.Hz << " Hz";
    }
}

void ExpectSeamless(const std::vector<float>& samples, const std::string& what) {
    const audio_test::Seam seam = MeasureSeam(samples);
    // The step over the loop point is judged against the largest step inside the clip, because a
    // loud or bright sound has big steps anyway. The factor 1.2 leaves a small margin.
    EXPECT_LE(seam.WrapStep, 1.2f * seam.LargestInnerStep) << what;
}

TEST(SoundSynthesizerTest, LoopsMeetThemselvesWithoutAClick) {
    // Each case isolates one way of closing a loop. The first has no crossfade, so tuning alone
    // must do it. In the second the tone fits, with 200 * 0.5 = 100 cycles, but the tremolo makes
    // 1.65. In the third the note ends at 1 s and its release wraps onto the first 0.3 s.
    const std::vector<std::pair<const char*, std::string>> cases = {
        // 44.7 cycles would end mid-wave; the tone is tuned to a whole number of cycles.
        {"tone", R"({"Duration": 0.1013, "Loop": true, "Crossfade": 0, "Layers": [{"Frequency": 441.3}]})"},
        // A tremolo that does not fit the loop is blended across the seam.
        {"tremolo", R"({"Duration": 0.5, "Loop": true, "Crossfade": 0.05,
                        "Layers": [{"Frequency": 200, "Tremolo": {"Rate": 3.3, "Depth": 0.9}}]})"},
        // The last note rings past the end and sounds over the start.
        {"pattern", R"({"Duration": 1, "Loop": true, "Layers": [
                        {"Pattern": ". . . C5", "Step": 0.25, "Envelope": {"Sustain": 1, "Release": 0.3}}]})"},
    };
    for (const auto& [what, text] : cases) {
        ExpectSeamless(Render(text), what);
    }
    // Takes the last entry, so the pattern case has to stay at the end of the list.
    const std::vector<float> pattern = Render(cases.back().second);
    // The release has only just begun at the loop's start, so the level there must still be at
    // least half of that at the end.
    EXPECT_GT(Rms(Window(pattern, 0.0f, 0.02f)), 0.5f * Rms(Window(pattern, 0.98f, 1.0f)))
        << "the tail is at the start";
    for (const auto& file : ShippedRecipes()) {
        const SoundRecipe recipe = ShippedRecipe(file);
        if (recipe.Loop) {
            ExpectSeamless(SoundSynthesizer::Render(recipe), file.stem().string());
        }
    }
}

TEST(SoundSynthesizerTest, OneShotsEndInSilence) {
    for (const auto& file : ShippedRecipes()) {
        const SoundRecipe recipe = ShippedRecipe(file);
        if (!recipe.Loop) {
            const std::vector<float> samples = SoundSynthesizer::Render(recipe);
            // Exactly zero, not merely quiet. The first sample only has to be close to zero, so
            // that the sound does not start with a jump.
            EXPECT_EQ(samples.back(), 0.0f) << file;
            EXPECT_LT(std::abs(samples.front()), 0.01f) << file;
        }
    }
}

} // namespace
} // namespace engine
