/*
 * Turns a JSON sound recipe into a checked SoundRecipe, or into a list of error lines. FromFile
 * reads the text and passes it to FromText, which parses it and hands the document to FromJson;
 * there the Describe methods fill the fields and the range checks follow. Checks that compute with
 * earlier values wait until those have passed. Checking a layer also expands its pattern into
 * Notes, so a recipe is complete only after its checks. The asset check runs the same FromJson and
 * keeps just the errors.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonFieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Limits that keep a typo (or a damaged file) from asking for gigabytes or minutes of work: the
// shipped recipes use a tenth of each at most.
constexpr float kLongestClip = 60.0f; // seconds
constexpr size_t kMostLayers = 16;
constexpr size_t kMostPatternSteps = 512; // per pattern, before its repeats
constexpr int kMostRepeats = 64;
constexpr size_t kMostNotes = 4096; // per layer, after the repeats
constexpr size_t kMostSweepPoints = 64;
constexpr size_t kLongestPattern = 8192; // characters
// Seconds of all the notes of all layers together, each counted up to the twice the clip's length
// that a loop renders: what synthesising costs.
constexpr double kMostSoundingSeconds = 600.0;

// Checks the values the JSON reader accepted by kind, reporting in the reader's own format.
class RecipeChecker {
public:
    RecipeChecker(const std::string& file, std::vector<std::string>& errors)
        : m_file(file), m_errors(errors) {}

    // Compares with the error count at construction, so errors already in a shared list, say from
    // another file, do not fail this recipe.
    bool Ok() const { return m_errors.size() == m_errorsBefore; }

    // A failed check adds a line such as "a.json: /Layers/0/Gain: expected a gain of 0 or more,
    // found -1" and carries on, so several mistakes can be reported in one pass.
    void Expect(bool ok, const std::string& path, std::string_view expected, std::string_view found) {
        if (!ok) {
            m_errors.push_back(m_file + ": " + path + ": expected " + std::string(expected) + ", found " +
                               std::string(found));
        }
    }
    void Expect(bool ok, const std::string& path, std::string_view expected, float found) {
        Expect(ok, path, expected, fmt::format("{}", found));
    }
    void Points(const std::vector<Vector2>& points, const std::string& path) {
        Expect(points.size() <= kMostSweepPoints, path, fmt::format("at most {} points", kMostSweepPoints),
               fmt::format("{}", points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string at = path + "/" + std::to_string(i);
            // The first point is compared with 0, so no time can be negative. Equal times pass: 0,
            // 0.5, 0.5 is in order, while 0.5, 0.2 is reported at the second point.
            const bool ordered = points[i].x >= (i ? points[i - 1].x : 0.0f);
            Expect(ordered, at + "/0", "a time in seconds at or after the previous point's", points[i].x);
            Expect(points[i].y > 0.0f, at + "/1", "a multiplier above 0", points[i].y);
        }
    }
    // The caller gives the largest depth, as vibrato and tremolo allow different ranges.
    void Modulation(const SoundModulation& m, const std::string& path, float maxDepth) {
        Expect(m.Rate >= 0.0f, path + "/Rate", "a rate in cycles per second of 0 or more", m.Rate);
        Expect(m.Depth >= 0.0f && m.Depth <= maxDepth, path + "/Depth",
               fmt::format("a depth from 0 to {}", maxDepth), m.Depth);
        // Waveform also serves the layers, where Noise is a valid choice, so the reader accepts it
        // here and it has to be refused by hand.
        Expect(m.Shape != Waveform::Noise, path + "/Shape", "one of Sine, Square, Saw, Triangle", "Noise");
    }

private:
    const std::string& m_file;
    std::vector<std::string>& m_errors;
    // Must stay declared after m_errors: members are initialised in declaration order, and this
    // one reads that reference.
    size_t m_errorsBefore = m_errors.size();
};

// Semitones from C within an octave, or -1 for a letter that names no note.
int NoteLetter(char letter) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    return letter >= 'A' && letter <= 'G' ? kSemitones[letter - 'A'] : -1;
}

// "C4", "F#5", "Bb3" (A4 = 440 Hz); nothing for anything else.
std::optional<float> NoteFrequency(std::string_view name) {
    // At least a letter and an octave digit, which also makes reading name[1] below valid.
    if (name.size() < 2 || NoteLetter(name[0]) < 0) {
        return std::nullopt;
    }
    int semitone = NoteLetter(name[0]);
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must remain, and it must end the name: "C10" and "F#" both fail.
    // The length is tested first, so "F#" is refused before name[2] would be read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') {
        return std::nullopt;
    }
    // Note numbers count semitones, with C4 at (4 + 1) * 12 + 0 = 60 and A4 at 69. An accidental
    // may cross the octave: Cb4 gives 59, the same as B3.
    const int midi = (name[at] - '0' + 1) * 12 + semitone;
    // Twelve semitones double the frequency: C5 is 72, 3 above A4, so 440 * 2^(3/12) is about
    // 523.25 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Splits without copying: the parts are views into the text, which must outlive them. Empty parts
// are dropped, so doubled spaces do no harm and an empty text gives no parts.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (begin <= text.size()) {
        // A find that fails returns a huge value; the minimum turns it into the end of the text.
        size_t end = std::min(text.find(separator, begin), text.size());
        if (end > begin) {
            parts.push_back(text.substr(begin, end - begin));
        }
        begin = end + 1;
    }
    return parts;
}

// Frequencies of one step ("C4+E4", "x"); empty when a part names no note.
std::vector<float> StepFrequencies(std::string_view token, float hitFrequency) {
    std::vector<float> frequencies;
    for (std::string_view part : SplitOn(token, '+')) {
        // "x" stands for the layer's own Frequency and may be mixed with notes, as in "x+C4".
        std::optional<float> frequency =
            part == "x" ? std::optional<float>(hitFrequency) : NoteFrequency(part);
        if (!frequency) {
            // One bad part voids the whole step, so a chord is never played with a note missing.
            return {};
        }
        frequencies.push_back(*frequency);
    }
    return frequencies;
}

// Expands the pattern into layer.Notes, timed in beats: one pass is built in `once`, then copied
// per repeat. With Step 0.5, "C4 - . E4" gives C4 at 0 lasting 1 and E4 at 1.5 lasting 0.5. The
// pass is 2 beats long, so a second repeat starts them at 2 and 3.5, and the layer's Start is
// added to all of them.
void ReadPattern(SoundLayer& layer, const std::string& path, RecipeChecker& check) {
    std::vector<SoundNote> once;
    std::vector<size_t> sounding; // indices in `once` of the last step's notes
    int steps = 0;
    std::vector<std::string_view> tokens = SplitOn(layer.Pattern, ' ');
    check.Expect(tokens.size() <= kMostPatternSteps, path, fmt::format("at most {} steps", kMostPatternSteps),
                 fmt::format("{} steps", tokens.size()));
    if (!check.Ok()) {
        return;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        const std::string where = fmt::format("\"{}\" (step {})", token, steps + 1);
        // A bar line takes no time and is not counted as a step. It leaves `sounding` alone, so a
        // hold may cross it, as in "C4 | -".
        if (token == "|") {
            continue;
        }
        if (token == "-") {
            check.Expect(!sounding.empty(), path, "a note before '-' to hold", where);
            // Lengthens every note of the last chord by a step; several '-' in a row add up.
            for (size_t index : sounding) {
                once[index].Length += layer.Step;
            }
        } else if (token == ".") {
            // After a rest nothing is left to hold, so a '-' that follows it is an error.
            sounding.clear();
        } else {
            std::vector<float> frequencies = StepFrequencies(token, layer.Frequency);
            check.Expect(
                !frequencies.empty(), path,
                "steps such as C4, F#5, Bb3, C4+E4+G4 or x, '.' for a rest, '-' to hold, '|' between bars",
                where);
            sounding.clear();
            for (float frequency : frequencies) {
                // Indices rather than pointers, because `once` may move its notes as it grows.
                sounding.push_back(once.size());
                // The start is multiplied out from the step count, so rounding does not build up
                // along a long pattern.
                once.push_back({static_cast<float>(steps) * layer.Step, layer.Step, frequency});
            }
        }
        ++steps;
    }
    const float patternBeats = static_cast<float>(steps) * layer.Step;
    // Counted before anything is copied: 100 notes repeated 64 times would be 6400 and are refused
    // here. CheckLayer has already checked that Repeat is at least 1, so the cast cannot wrap a
    // negative count.
    const size_t notes = once.size() * static_cast<size_t>(layer.Repeat);
    check.Expect(notes <= kMostNotes, path, fmt::format("at most {} notes with the repeats", kMostNotes),
                 fmt::format("{} notes", notes));
    if (!check.Ok()) {
        return;
    }
    for (int repeat = 0; repeat < layer.Repeat; ++repeat) {
        for (SoundNote note : once) {
            // Repeats are appended in order, so Notes stays sorted by start, which CheckLayer
            // relies on to find the last one.
            note.Start += layer.Start + static_cast<float>(repeat) * patternBeats;
            layer.Notes.push_back(note);
        }
    }
}

// Checks one layer and, if it is in order, fills its Notes from the pattern. Expects the recipe's
// own rate, tempo and duration to have been checked already.
void CheckLayer(SoundLayer& layer, const SoundRecipe& recipe, const std::string& path, RecipeChecker& check) {
    // Half the sample rate is the highest frequency samples can carry: 22050 Hz at a rate of
    // 44100.
    const float nyquist = static_cast<float>(recipe.SampleRate) / 2.0f;
    check.Expect(layer.Gain >= 0.0f, path + "/Gain", "a gain of 0 or more", layer.Gain);
    check.Expect(layer.Frequency > 0.0f && layer.Frequency < nyquist, path + "/Frequency",
                 fmt::format("a frequency in Hz above 0 and below {}", nyquist), layer.Frequency);
    check.Expect(layer.Duty > 0.0f && layer.Duty < 1.0f, path + "/Duty", "a share between 0 and 1",
                 layer.Duty);
    // Start is in beats and Duration in seconds, hence the conversion: at 0.5 s per beat, a start
    // of 4 falls at 2 s and needs a longer clip.
    check.Expect(layer.Start >= 0.0f && layer.Start * recipe.SecondsPerBeat() < recipe.Duration,
                 path + "/Start", "a start in beats of 0 or more, before the clip ends", layer.Start);
    // A length of 0 is allowed; SoundingSeconds counts it as lasting the clip's whole Duration.
    check.Expect(layer.Length >= 0.0f, path + "/Length", "a length in beats of 0 or more", layer.Length);
    check.Points(layer.Sweep, path + "/Sweep");
    check.Modulation(layer.Vibrato, path + "/Vibrato", 24.0f);
    check.Modulation(layer.Tremolo, path + "/Tremolo", 1.0f);

    const SoundEnvelope& e = layer.Envelope;
    check.Expect(e.Attack >= 0.0f, path + "/Envelope/Attack", "seconds, 0 or more", e.Attack);
    check.Expect(e.Decay >= 0.0f, path + "/Envelope/Decay", "seconds, 0 or more", e.Decay);
    check.Expect(e.Sustain >= 0.0f && e.Sustain <= 1.0f, path + "/Envelope/Sustain", "a level from 0 to 1",
                 e.Sustain);
    check.Expect(e.Release >= 0.0f, path + "/Envelope/Release", "seconds, 0 or more", e.Release);

    const SoundFilter& f = layer.Filter;
    check.Expect(f.Cutoff > 0.0f && f.Cutoff < nyquist, path + "/Filter/Cutoff",
                 fmt::format("a frequency in Hz above 0 and below {}", nyquist), f.Cutoff);
    check.Expect(f.Resonance > 0.0f, path + "/Filter/Resonance", "a Q above 0", f.Resonance);
    check.Points(f.Sweep, path + "/Filter/Sweep");

    check.Expect(layer.Step > 0.0f, path + "/Step", "a step in beats above 0", layer.Step);
    check.Expect(layer.Repeat >= 1 && layer.Repeat <= kMostRepeats, path + "/Repeat",
                 fmt::format("a count from 1 to {}", kMostRepeats), static_cast<float>(layer.Repeat));
    check.Expect(layer.Pattern.size() <= kLongestPattern, path + "/Pattern",
                 fmt::format("at most {} characters", kLongestPattern),
                 fmt::format("{} characters", layer.Pattern.size()));
    // Ok covers the whole recipe so far, so an error in an earlier layer also leaves this pattern
    // unread. Expanding needs the Step, Repeat and Pattern limits above to have held.
    if (!layer.Pattern.empty() && layer.Step > 0.0f && check.Ok()) {
        ReadPattern(layer, path + "/Pattern", check);
        const float lastStart =
            layer.Notes.empty() ? 0.0f : layer.Notes.back().Start * recipe.SecondsPerBeat();
        // Testing the last start is enough, as no note starts later. A note may still last past
        // the clip's end.
        check.Expect(lastStart < recipe.Duration, path + "/Pattern",
                     fmt::format("notes that start before the clip ends at {} s", recipe.Duration),
                     fmt::format("a note at {} s", lastStart));
    }
}

// Adds up how long all notes sound, release included. A layer without Notes counts as one note of
// its Length. With a Duration of 10 s, a note held 0.5 s with a release of 0.3 s adds 0.8 s, and
// no single note adds more than 20 s.
double SoundingSeconds(const SoundRecipe& recipe) {
    const double beat = recipe.SecondsPerBeat();
    const double longest = 2.0 * recipe.Duration;
    double total = 0.0;
    for (const SoundLayer& layer : recipe.Layers) {
        const double release = layer.Envelope.Release;
        if (layer.Notes.empty()) {
            const double held = layer.Length > 0.0f ? layer.Length * beat : recipe.Duration;
            total += std::min(held + release, longest);
        }
        for (const SoundNote& note : layer.Notes) {
            total += std::min(note.Length * beat + release, longest);
        }
    }
    return total;
}

void CheckRecipe(SoundRecipe& recipe, const nlohmann::json& document, RecipeChecker& check) {
    // Looks in the document itself, because recipe.Duration holds a value whether or not the file
    // gave one.
    const bool hasDuration = document.is_object() && document.contains("Duration");
    check.Expect(hasDuration, "/Duration", "the clip's length in seconds", "nothing");
    // Skipped when Duration is missing, so that mistake is reported once rather than twice.
    check.Expect(!hasDuration || (recipe.Duration > 0.0f && recipe.Duration <= kLongestClip), "/Duration",
                 fmt::format("seconds above 0, at most {}", kLongestClip), recipe.Duration);
    check.Expect(recipe.SampleRate >= 8000 && recipe.SampleRate <= 48000, "/SampleRate",
                 "a rate from 8000 to 48000", static_cast<float>(recipe.SampleRate));
    check.Expect(recipe.Tempo > 0.0f, "/Tempo", "beats per minute above 0", recipe.Tempo);
    check.Expect(recipe.Volume > 0.0f && recipe.Volume <= 1.0f, "/Volume", "a peak level above 0, at most 1",
                 recipe.Volume);
    // Crossfade matters only to a loop, so other clips may hold any value. A 4 s loop allows up to
    // 2 s.
    check.Expect(!recipe.Loop || (recipe.Crossfade >= 0.0f && recipe.Crossfade <= recipe.Duration / 2.0f),
                 "/Crossfade", "seconds from 0 to half the Duration", recipe.Crossfade);
    check.Expect(!recipe.Layers.empty(), "/Layers", "a list of at least one layer", "none");
    check.Expect(recipe.Layers.size() <= kMostLayers, "/Layers",
                 fmt::format("at most {} layers", kMostLayers),
                 fmt::format("{} layers", recipe.Layers.size()));
    if (!check.Ok()) {
        return; // layer checks lean on a sane rate, tempo and duration
    }
    // Goes through all the layers even after an error, so their range mistakes are reported
    // together.
    for (size_t i = 0; i < recipe.Layers.size(); ++i) {
        CheckLayer(recipe.Layers[i], recipe, "/Layers/" + std::to_string(i), check);
    }
    // Has to follow the loop above, which fills the Notes being counted. The limits per layer are
    // not enough alone: 16 layers of 4096 notes at up to 120 s each would pass them.
    if (check.Ok()) {
        const double seconds = SoundingSeconds(recipe);
        check.Expect(seconds <= kMostSoundingSeconds, "/Layers",
                     fmt::format("at most {} s of notes sounding in all layers", kMostSoundingSeconds),
                     fmt::format("{:.0f} s", seconds));
    }
}

std::optional<SoundRecipe> FromJson(const nlohmann::json& document, const std::string& file,
                                    std::vector<std::string>& errors) {
    // Created before the reader runs, so that the reader's errors count against Ok as well.
    RecipeChecker check(file, errors);
    SoundRecipe recipe;
    JsonFieldReader reader(document, file, "", errors);
    recipe.Describe(reader);
    reader.Finish();
    if (!check.Ok()) {
        return std::nullopt; // values of the wrong kind make the range checks meaningless
    }
    CheckRecipe(recipe, document, check);
    if (!check.Ok()) {
        return std::nullopt;
    }
    return recipe;
}

} // namespace

// The names given in the Describe methods are the keys in the JSON. The paths in CheckRecipe and
// CheckLayer spell them out again, so a renamed field has to change in both places.
void SoundEnvelope::Describe(FieldVisitor& v) {
    v.Field("Attack", Attack);
    v.Field("Decay", Decay);
    v.Field("Sustain", Sustain);
    v.Field("Release", Release);
}

void SoundModulation::Describe(FieldVisitor& v) {
    v.Field("Rate", Rate);
    v.Field("Depth", Depth);
    v.Field("Shape", Shape);
}

void SoundFilter::Describe(FieldVisitor& v) {
    v.Field("Type", Type);
    v.Field("Cutoff", Cutoff);
    v.Field("Resonance", Resonance);
    v.Field("Sweep", Sweep);
}

// Notes is left out because it does not come from the file: ReadPattern derives it from Pattern,
// Step, Repeat, Start and Frequency.
void SoundLayer::Describe(FieldVisitor& v) {
    v.Field("Wave", Wave);
    v.Field("Gain", Gain);
    v.Field("Frequency", Frequency);
    v.Field("Duty", Duty);
    v.Field("Start", Start);
    v.Field("Length", Length);
    v.Field("Sweep", Sweep);
    v.Field("Vibrato", Vibrato);
    v.Field("Tremolo", Tremolo);
    v.Field("Envelope", Envelope);
    v.Field("Filter", Filter);
    v.Field("Pattern", Pattern);
    v.Field("Step", Step);
    v.Field("Repeat", Repeat);
}

void SoundRecipe::Describe(FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Loop", Loop);
    v.Field("Crossfade", Crossfade);
    v.Field("Tempo", Tempo);
    v.Field("SampleRate", SampleRate);
    v.Field("Volume", Volume);
    v.Field("Seed", Seed);
    v.Field("Layers", Layers);
}

// The file name serves to label errors; nothing is read from it here. On failure the result is
// empty and at least one line has been added to errors.
std::optional<SoundRecipe> SoundRecipe::FromText(std::string_view text, const std::string& file,
                                                 std::vector<std::string>& errors) {
    std::string error;
    std::unique_ptr<nlohmann::json> document = ParseJsonDocument(text, file, error);
    if (!document) {
        errors.push_back(error);
        return std::nullopt;
    }
    return FromJson(*document, file, errors);
}

std::optional<SoundRecipe> SoundRecipe::FromFile(const std::filesystem::path& file,
                                                 std::vector<std::string>& errors) {
    // Binary mode hands the parser the bytes as they are, without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot open the sound recipe");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), file.string(), errors);
}

void SoundRecipe::RegisterAssetCheck() {
    // Going through FromJson gives the checker the same rules and wording as loading. The recipe
    // it returns is dropped, as only the errors matter here.
    AssetChecker::RegisterFolder("Sounds", [](const Asset& asset, AssetReport& report) {
        FromJson(asset.Json(), asset.File().string(), report.Errors);
    });
}

} // namespace engine
