#pragma once

#include "engine/core/Enum.h"
#include "engine/math/Types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FieldVisitor;

ENGINE_ENUM(Waveform, Sine, Square, Saw, Triangle, Noise)
ENGINE_ENUM(SoundFilterType, None, LowPass, HighPass, BandPass)

// Amplitude over one note: rises over Attack, falls to Sustain over Decay, holds while the note is held,
// then fades out over Release. Times in seconds; Sustain is a level from 0 to 1.
struct SoundEnvelope {
    float Attack = 0.005f;
    float Decay = 0.0f;
    float Sustain = 1.0f;
    float Release = 0.01f;

    void Describe(FieldVisitor& v);
};

// A low-frequency wobble. For vibrato Depth is in semitones either way; for tremolo it is the share of
// the level taken away at the trough (0..1).
struct SoundModulation {
    float Rate = 0.0f; // cycles per second
    float Depth = 0.0f;
    Waveform Shape = Waveform::Sine; // any waveform except Noise

    void Describe(FieldVisitor& v);
};

struct SoundFilter {
    SoundFilterType Type = SoundFilterType::None;
    float Cutoff = 1000.0f;   // Hz
    float Resonance = 0.707f; // Q
    // [seconds from the note's start, cutoff multiplier] points, joined on a log scale, held after the last.
    std::vector<Vector2> Sweep;

    void Describe(FieldVisitor& v);
};

// One note a layer plays, worked out from its pattern.
struct SoundNote {
    float Start = 0.0f;     // beats from the clip's start
    float Length = 0.0f;    // beats the note is held
    float Frequency = 0.0f; // Hz
};

// One voice of the sound: an oscillator shaped by envelopes and a filter. Without a Pattern it plays one
// continuous note at Frequency; with one it plays the pattern's notes.
struct SoundLayer {
    Waveform Wave = Waveform::Sine;
    float Gain = 1.0f;
    float Frequency = 440.0f; // Hz; also the pitch of "x" hits in a pattern. Noise ignores it.
    float Duty = 0.5f;        // share of each cycle a square wave is high
    float Start = 0.0f;       // beats from the clip's start
    float Length = 0.0f;      // beats; 0 lasts to the clip's end
    // [seconds from the note's start, frequency multiplier] points, joined on a log scale, held after the
    // last.
    std::vector<Vector2> Sweep;
    SoundModulation Vibrato;
    SoundModulation Tremolo;
    SoundEnvelope Envelope;
    SoundFilter Filter;
    // Space-separated steps: notes ("C4", "F#5", "Bb3"), chords ("C4+E4+G4"), "x" (a hit at Frequency),
    // "." (a rest), "-" (hold the previous step); "|" between bars is ignored.
    std::string Pattern;
    float Step = 0.25f; // beats per pattern step
    int Repeat = 1;     // times the pattern plays back to back

    std::vector<SoundNote> Notes; // derived from Pattern when the recipe is read

    void Describe(FieldVisitor& v);
};

// How to synthesise a clip. Recipes live in assets/Sounds/ as JSON with these field names.
struct SoundRecipe {
    float Duration = 0.0f;   // seconds; the clip's length, and the loop's length for loops
    bool Loop = false;       // made to repeat seamlessly
    float Crossfade = 0.05f; // seconds of a loop's end blended into its start
    float Tempo = 60.0f;     // beats per minute; at 60 a beat is a second
    int SampleRate = 44100;
    float Volume = 0.8f; // peak level of the finished clip, 0..1
    int Seed = 1;        // for noise
    std::vector<SoundLayer> Layers;

    void Describe(FieldVisitor& v);

    float SecondsPerBeat() const { return 60.0f / Tempo; }

    // A recipe from JSON text; `file` names the source in errors. On failure returns nothing and appends
    // one "file: /json/path: expected ..., found ..." line per problem to `errors`.
    static std::optional<SoundRecipe> FromText(std::string_view text, const std::string& file,
                                               std::vector<std::string>& errors);
    static std::optional<SoundRecipe> FromFile(const std::filesystem::path& file,
                                               std::vector<std::string>& errors);

    // Lets the asset checker validate every recipe under assets/Sounds/.
    static void RegisterAssetCheck();
};

} // namespace engine
