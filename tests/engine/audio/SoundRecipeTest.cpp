/*
 * Pins down how JSON text becomes a SoundRecipe and what is reported when it cannot. Most tests
 * send a string through Parse, which hands FromText a fixed file name and the caller's error list,
 * then look at either the returned recipe or that list. The first tests cover accepted input:
 * fields, patterns turned into timed notes, and note pitches. The later ones cover refused input
 * by the wording of its message, and then files read from disk through FromFile. A fresh error
 * list goes with each parse, so messages from one case cannot show up in the next.
 */
#include "engine/audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// The text is already in memory, so this is only a label here. The expected messages in the table
// of bad recipes all start with it, and changing it means changing those strings too.
constexpr const char* kFile = "Sounds/Test.json";

std::optional<SoundRecipe> Parse(const std::string& text, std::vector<std::string>& errors) {
    return SoundRecipe::FromText(text, kFile, errors);
}

// A valid recipe around one layer body.
std::string WithLayer(const std::string& layer) {
    // The argument is pasted between the list's brackets unchanged, so two objects with a comma
    // between them make two layers. No SampleRate is given, so cases built on this use the default
    // one: the Nyquist case expects a limit of 22050 Hz, half of 44100.
    return R"({"Duration": 1, "Layers": [)" + layer + "]}";
}

TEST(SoundRecipeTest, ReadsEveryFieldOfAFullRecipe) {
    std::vector<std::string> errors;
    // The `_about` key has to pass without an error, although the misspelt `Wav` in the table of
    // bad recipes is refused as an unknown field.
    auto recipe = Parse(R"({
        "_about": "designer notes are ignored",
        "Duration": 2.5, "Loop": true, "Crossfade": 0.1, "Tempo": 120, "SampleRate": 22050,
        "Volume": 0.5, "Seed": 9,
        "Layers": [{
            "Wave": "Square", "Gain": 0.3, "Frequency": 220, "Duty": 0.25, "Start": 0.5, "Length": 1,
            "Sweep": [[0, 1], [0.5, 2]],
            "Vibrato": {"Rate": 5, "Depth": 0.5, "Shape": "Triangle"},
            "Tremolo": {"Rate": 8, "Depth": 0.4},
            "Envelope": {"Attack": 0.01, "Decay": 0.2, "Sustain": 0.6, "Release": 0.3},
            "Filter": {"Type": "BandPass", "Cutoff": 1200, "Resonance": 2, "Sweep": [[0, 1], [1, 0.5]]}
        }]
    })",
                        errors);
    // ASSERT rather than EXPECT, because the lines below dereference the optional. The parser's
    // messages are printed on failure, which shows which field was refused.
    ASSERT_TRUE(recipe) << ::testing::PrintToString(errors);
    EXPECT_FLOAT_EQ(recipe->Duration, 2.5f);
    EXPECT_TRUE(recipe->Loop);
    EXPECT_EQ(recipe->SampleRate, 22050);
    // A Tempo of 120 beats a minute gives 60 / 120 = 0.5 s a beat.
    EXPECT_FLOAT_EQ(recipe->SecondsPerBeat(), 0.5f);
    ASSERT_EQ(recipe->Layers.size(), 1u);
    const SoundLayer& layer = recipe->Layers[0];
    EXPECT_EQ(layer.Wave, Waveform::Square);
    EXPECT_FLOAT_EQ(layer.Duty, 0.25f);
    ASSERT_EQ(layer.Sweep.size(), 2u);
    // A sweep point [x, y] keeps the time in x and the value in y, so the second point [0.5, 2]
    // has y = 2.
    EXPECT_FLOAT_EQ(layer.Sweep[1].y, 2.0f);
    EXPECT_EQ(layer.Vibrato.Shape, Waveform::Triangle);
    EXPECT_FLOAT_EQ(layer.Tremolo.Depth, 0.4f);
    EXPECT_FLOAT_EQ(layer.Envelope.Sustain, 0.6f);
    EXPECT_EQ(layer.Filter.Type, SoundFilterType::BandPass);
    EXPECT_FLOAT_EQ(layer.Filter.Sweep[1].y, 0.5f);
}

TEST(SoundRecipeTest, PatternsBecomeTimedNotes) {
    std::vector<std::string> errors;
    // Two bars of four half-beat steps, played twice, starting one beat in.
    auto recipe = Parse(R"({"Duration": 9, "Layers": [{"Frequency": 100, "Start": 1, "Step": 0.5, "Repeat": 2,
                                                      "Pattern": "A4 - . C4+E4 | x - - ."}]})",
                        errors);
    ASSERT_TRUE(recipe) << ::testing::PrintToString(errors);
    const std::vector<SoundNote>& notes = recipe->Layers[0].Notes;
    struct Expected {
        float Start, Length, Frequency;
    };
    // Step n starts at 1 + 0.5 * n seconds, and the bar line takes up no step. The chord is step
    // 3, at 2.5 s; `x` is step 4, at 3 s, and its two holds stretch it to 3 * 0.5 = 1.5 s. Eight
    // steps last 4 s, so each note of the second pass comes 4 s after its twin. The last one
    // starts at 7 s, inside the 9 s Duration.
    const std::vector<Expected> expected = {
        {1.0f, 1.0f, 440.0f},   // A4 held for a second step
        {2.5f, 0.5f, 261.626f}, // C4 of the chord, after a rest
        {2.5f, 0.5f, 329.628f}, // E4 of the chord
        {3.0f, 1.5f, 100.0f},   // a hit at the layer's Frequency, held twice
        {5.0f, 1.0f, 440.0f},   // the repeat starts after the pattern's eight steps
        {6.5f, 0.5f, 261.626f}, {6.5f, 0.5f, 329.628f}, {7.0f, 1.5f, 100.0f},
    };
    // Notes are compared by index below, so their order is part of the check: by start time, with
    // the notes of a chord in the order they are written.
    ASSERT_EQ(notes.size(), expected.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_FLOAT_EQ(notes[i].Start, expected[i].Start) << "note " << i;
        EXPECT_FLOAT_EQ(notes[i].Length, expected[i].Length) << "note " << i;
        // The expected pitches are rounded to three decimals, hence a tolerance in Hz instead of
        // the float comparison used for the times.
        EXPECT_NEAR(notes[i].Frequency, expected[i].Frequency, 0.01f) << "note " << i;
    }
}

// Each semitone multiplies the pitch by 2^(1/12). C4 lies nine semitones below A4, so it is 440 *
// 2^(-9/12) = 261.626 Hz. The B#3 case checks that a sharp can carry into the next octave: it must
// equal C4, not C3.
TEST(SoundRecipeTest, NoteNamesFollowEqualTemperamentFromA440) {
    const std::vector<std::pair<std::string, float>> cases = {
        {"A4", 440.0f},    {"A5", 880.0f},    {"A0", 27.5f},     {"C4", 261.626f},
        {"F#3", 184.997f}, {"Bb3", 233.082f}, {"B#3", 261.626f}, // B sharp is the next C
    };
    for (const auto& [name, hz] : cases) {
        std::vector<std::string> errors;
        // The bare name is a pattern of one step, so exactly one note has to come out.
        auto recipe = Parse(WithLayer(R"({"Pattern": ")" + name + R"("})"), errors);
        ASSERT_TRUE(recipe) << name << ": " << ::testing::PrintToString(errors);
        ASSERT_EQ(recipe->Layers[0].Notes.size(), 1u);
        EXPECT_NEAR(recipe->Layers[0].Notes[0].Frequency, hz, 0.01f) << name;
    }
}

// Builds inputs that go just past a cap: one written layer plus 16 copies of `,{}` makes 17 where
// 16 are allowed, and 513 copies of `C4 ` make 513 steps where 512 are allowed. The trailing space
// keeps the steps apart.
std::string Repeated(std::string_view text, int times) {
    std::string joined;
    for (int i = 0; i < times; ++i) {
        joined += text;
    }
    return joined;
}

TEST(SoundRecipeTest, BadRecipesNameTheFileThePathAndWhatWasExpected) {
    // Error holds only the start of the expected message. Cases whose ending comes from the JSON
    // reader or from a computed total stop before that part.
    struct Case {
        const char* What;
        std::string Text;
        std::string Error;
    };
    // Tiny Steps keep the long patterns inside the 1 s clip, so the start-time rule does not
    // answer first: 100 steps * 64 repeats * 0.0001 s is 0.64 s. That same case makes 100 * 2 * 64
    // = 12800 notes. In the sounding-time case, 400 notes each ring for up to 30 s, far beyond 600
    // s in all. In the case of a pattern running past the end, the third step starts at 2 * 0.5 =
    // 1 s, exactly the clip's end, which shows that the limit itself is excluded.
    const std::vector<Case> cases = {
        {"not JSON", "{\"Duration\": ", "Sounds/Test.json: /Duration: not valid JSON: "},
        {"a number past a double's range", "{\"Duration\": 1e999, \"Layers\": [{}]}",
         "Sounds/Test.json: /Duration: not valid JSON: line 1, column 14: '1e999' is a number beyond"},
        {"a number past a float's range", "{\"Duration\": 1e300, \"Layers\": [{}]}",
         "Sounds/Test.json: /Duration: expected a number a float can hold, found 1e+300"},
        {"nesting past the cap", "{\"Layers\": [" + std::string(200, '[') + std::string(200, ']') + "]}",
         "Sounds/Test.json: /Layers/0/0/0/0/0/0/0/0/0/0"},
        {"too many layers", "{\"Duration\": 1, \"Layers\": [{}" + Repeated(",{}", 16) + "]}",
         "Sounds/Test.json: /Layers: expected at most 16 layers, found 17 layers"},
        {"too many repeats", WithLayer(R"({"Pattern": "C4", "Step": 0.001, "Repeat": 65})"),
         "Sounds/Test.json: /Layers/0/Repeat: expected a count from 1 to 64, found 65"},
        {"too many steps", WithLayer("{\"Pattern\": \"" + Repeated("C4 ", 513) + "\", \"Step\": 0.001}"),
         "Sounds/Test.json: /Layers/0/Pattern: expected at most 512 steps, found 513 steps"},
        {"too many notes",
         WithLayer("{\"Pattern\": \"" + Repeated("C4+E4 ", 100) +
                   "\", \"Step\": 0.0001, "
                   "\"Repeat\": 64}"),
         "Sounds/Test.json: /Layers/0/Pattern: expected at most 4096 notes with the repeats, found 12800 "
         "notes"},
        {"notes sounding too long in all",
         "{\"Duration\": 60, \"Layers\": [{\"Pattern\": \"" + Repeated("C4 ", 400) +
             "\", \"Step\": 0.1, \"Envelope\": {\"Release\": 30}}]}",
         "Sounds/Test.json: /Layers: expected at most 600 s of notes sounding in all layers, found"},
        {"no duration", R"({"Layers": [{}]})",
         "Sounds/Test.json: /Duration: expected the clip's length in seconds, found nothing"},
        {"duration as text", R"({"Duration": "1s", "Layers": [{}]})",
         "Sounds/Test.json: /Duration: expected a number, found \"1s\""},
        {"zero duration", R"({"Duration": 0, "Layers": [{}]})",
         "Sounds/Test.json: /Duration: expected seconds above 0, at most 60, found 0"},
        {"no layers", R"({"Duration": 1, "Layers": []})",
         "Sounds/Test.json: /Layers: expected a list of at least one layer, found none"},
        {"misspelt field", WithLayer(R"({"Wav": "Saw"})"), "Sounds/Test.json: /Layers/0/Wav: unknown field"},
        {"unknown wave", WithLayer(R"({"Wave": "Sawtooth"})"),
         "Sounds/Test.json: /Layers/0/Wave: expected one of Sine, Square, Saw, Triangle, Noise, found "
         "\"Sawtooth\""},
        {"sustain above 1", WithLayer(R"({"Envelope": {"Sustain": 1.5}})"),
         "Sounds/Test.json: /Layers/0/Envelope/Sustain: expected a level from 0 to 1, found 1.5"},
        {"frequency past Nyquist", WithLayer(R"({"Frequency": 30000})"),
         "Sounds/Test.json: /Layers/0/Frequency: expected a frequency in Hz above 0 and below 22050, found "
         "30000"},
        {"filter past Nyquist",
         R"({"Duration": 1, "SampleRate": 8000, "Layers": [{"Filter": {"Cutoff": 5000}}]})",
         "Sounds/Test.json: /Layers/0/Filter/Cutoff: expected a frequency in Hz above 0 and below 4000, "
         "found 5000"},
        {"sweep going back in time", WithLayer(R"({"Sweep": [[0.5, 1], [0.2, 2]]})"),
         "Sounds/Test.json: /Layers/0/Sweep/1/0: expected a time in seconds at or after the previous "
         "point's, found 0.2"},
        {"sweep point not a pair", WithLayer(R"({"Sweep": [[0.5, 1, 3]]})"),
         "Sounds/Test.json: /Layers/0/Sweep/0: expected [x, y], found [0.5,1,3]"},
        {"noise as a modulator", WithLayer(R"({"Tremolo": {"Shape": "Noise"}})"),
         "Sounds/Test.json: /Layers/0/Tremolo/Shape: expected one of Sine, Square, Saw, Triangle, found "
         "Noise"},
        {"unknown note", WithLayer(R"({"Pattern": "C4 H4"})"),
         "Sounds/Test.json: /Layers/0/Pattern: expected steps such as C4, F#5, Bb3, C4+E4+G4 or x, '.' for a "
         "rest, "
         "'-' to hold, '|' between bars, found \"H4\" (step 2)"},
        {"hold with nothing to hold", WithLayer(R"({"Pattern": ". -"})"),
         "Sounds/Test.json: /Layers/0/Pattern: expected a note before '-' to hold, found \"-\" (step 2)"},
        {"pattern running past the end", WithLayer(R"({"Pattern": "C4 D4 E4", "Step": 0.5})"),
         "Sounds/Test.json: /Layers/0/Pattern: expected notes that start before the clip ends at 1 s, found "
         "a note at 1 s"},
        {"crossfade longer than half the loop",
         R"({"Duration": 1, "Loop": true, "Crossfade": 0.6, "Layers": [{}]})",
         "Sounds/Test.json: /Crossfade: expected seconds from 0 to half the Duration, found 0.6"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(Parse(c.Text, errors)) << c.What;
        // Stops the whole test when there is no message, since errors[0] below needs at least one.
        ASSERT_FALSE(errors.empty()) << c.What;
        // Only the first message counts, and only as far as the expected text reaches. A message
        // shorter than that is returned whole by substr and simply compares unequal.
        EXPECT_EQ(errors[0].substr(0, c.Error.size()), c.Error) << c.What;
    }
}

TEST(SoundRecipeTest, ReportsEveryProblemNotJustTheFirst) {
    std::vector<std::string> errors;
    // One faulty object per layer, so the parser has to carry on past layer 0 to find the fault in
    // layer 1. The messages must come in layer order.
    EXPECT_FALSE(Parse(WithLayer(R"({"Gain": -1}, {"Duty": 1.5})"), errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/Layers/0/Gain"), std::string::npos);
    EXPECT_NE(errors[1].find("/Layers/1/Duty"), std::string::npos);
}

TEST(SoundRecipeTest, AMissingFileIsNamed) {
    std::vector<std::string> errors;
    EXPECT_FALSE(SoundRecipe::FromFile("/nonexistent/Sounds/Gone.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The whole message is compared here, and it has no JSON path because no JSON was read.
    EXPECT_EQ(errors[0], "/nonexistent/Sounds/Gone.json: cannot open the sound recipe");
}

TEST(SoundRecipeTest, EveryShippedRecipeReads) {
    // HEATRUN_SOURCE_DIR has to be defined by the build. The iterator throws if the folder does
    // not exist, and it does not go into subfolders. Each entry is read as a recipe, so any other
    // kind of file placed there fails the test.
    const std::filesystem::path folder = std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets" / "Sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::vector<std::string> errors;
        EXPECT_TRUE(SoundRecipe::FromFile(entry.path(), errors)) << ::testing::PrintToString(errors);
        ++count;
    }
    // An empty folder would pass the loop without checking anything. New recipes need no change
    // here, but dropping below 14 means lowering this number.
    EXPECT_GE(count, 14);
}

} // namespace
} // namespace engine
