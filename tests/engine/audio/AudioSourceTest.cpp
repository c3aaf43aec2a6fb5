/*
 * Checks how a source's playhead moves through play, pitch, looping, clip changes and enabling,
 * then how clips are loaded by path and prepared ahead. The timing tests add a source to a
 * headless world, call Play and step counted frames, often stopping one frame short of the
 * expected end so that an end a frame early or late fails. A second fixture points the asset root
 * at the repository's assets and builds sources from designer fields. The library tests at the end
 * need no world and read errors from a string instead of the log.
 */
#include "ScopedEnvironment.h"
#include "ToneClip.h"

#include "engine/assets/AssetRoot.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include "support/HeadlessWorld.h"
#include "support/TempAssets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using audio_test::ToneClip;

// Sources keep their own playhead, so these read the same whether OpenAL opened the null device or
// none; the null device keeps a developer's speakers quiet.
class AudioSourceTest : public HeadlessWorld {
protected:
    AudioSourceTest() { m_environment.Default("ALSOFT_DRIVERS", "null"); }

    AudioSource& AddSource(float seconds, bool loop = false) {
        AudioSource& source = Create("Speaker").AddComponent<AudioSource>();
        source.Clip = ToneClip(seconds, 440.0f, loop);
        source.Loop = loop;
        return source;
    }

private:
    audio_test::ScopedEnvironment m_environment;
};

// The length in frames is 0.5 s * 60 / pitch: pitch 2 gives 15 and pitch 1.5 gives 20.
TEST_F(AudioSourceTest, AOneShotPlaysForItsLengthDividedByItsPitch) {
    // 0.5 s clip in 1/60 s frames.
    const std::vector<std::pair<float, int>> cases = {{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {1.5f, 20}};
    for (const auto& [pitch, frames] : cases) {
        AudioSource& source = AddSource(0.5f);
        source.Pitch = pitch;
        source.Play();
        Frames(frames - 1);
        EXPECT_TRUE(source.IsPlaying()) << "pitch " << pitch;
        // The playhead counts seconds of clip, not seconds elapsed: at pitch 2, 14 frames put it
        // at 14 / 60 * 2 = 0.467 s.
        EXPECT_NEAR(source.Time(), static_cast<float>(frames - 1) * kFrame * pitch, 1e-4f)
            << "pitch " << pitch;
        Frames(1);
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << pitch;
        // A source that has run out reports exactly zero, not the clip's length.
        EXPECT_EQ(source.Time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, ALoopRepeatsUntilLoopingIsTurnedOff) {
    AudioSource& source = AddSource(0.5f, true);
    source.Play();
    // Four whole passes of 0.5 s take 2.0 s, which leaves the playhead 0.1 s into the fifth.
    Frames(126); // 2.1 s
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    // Turning looping off lets the current pass finish: 0.1 s + 23 / 60 s = 0.483 s is still
    // inside it, and the 24th frame reaches 0.5 s.
    source.Loop = false;
    Frames(23); // to 0.483 s into the pass
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlaybackRunsOnRealTimeWhileTheGameIsPaused) {
    AudioSource& source = AddSource(0.5f);
    // With the scale at zero, game time stands still, so only real frame time can carry the source
    // to its end.
    Time::SetTimeScale(0.0f);
    source.Play();
    Seconds(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsAgainFromTheBeginning) {
    AudioSource& source = AddSource(0.5f);
    source.Play();
    Frames(20);
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    // 20 + 29 = 49 frames have passed since the first Play, well beyond the clip's 30, so a source
    // still playing must have been restarted.
    Frames(29);
    EXPECT_TRUE(source.IsPlaying()); // a whole clip's time after the restart, not after the first start
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndWaitsForPlay) {
    AudioSource& source = AddSource(0.5f, true);
    source.Play();
    Frames(5);
    source.Clip = ToneClip(0.25f, 880.0f);
    source.Loop = false;
    // Clip is a plain assignment here, and the test gives the source one frame to notice the
    // change before it checks that playing has stopped.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    // A quarter second is 15 frames, so the source plays through the 14th and is done at the 15th.
    Frames(14);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()); // the new quarter-second clip
}

// Covers both orders: Play on a disabled source is refused with a log line, and deactivating the
// object stops a source already playing, with no frame needed in between.
TEST_F(AudioSourceTest, OnlyAnEnabledActiveSourcePlays) {
    AudioSource& source = AddSource(1.0f);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Logged.Contains("Speaker (AudioSource): cannot play while disabled or inactive"));

    source.SetEnabled(true);
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject& object = Create("Engine");
    // The object is inactive while its source is set up, so that activation finds both the clip
    // and PlayOnAwake in place.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.Clip = ToneClip(1.0f);
    source.PlayOnAwake = true;
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    // Moves the playhead to about 0.167 s, so the zero read below shows a fresh start rather than
    // a resumed one.
    Frames(10);
    source.SetEnabled(false);
    source.SetEnabled(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    AudioSource& source = Create("Speaker").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeBelongsToTheWorldAndIsClamped) {
    EXPECT_EQ(Audio::MasterVolume(), 1.0f);
    // Values outside 0 to 1 are kept as the nearer end: 1.5 becomes 1 and -0.5 becomes 0.
    const std::vector<std::pair<float, float>> cases = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& [asked, kept] : cases) {
        Audio::SetMasterVolume(asked);
        EXPECT_EQ(Audio::MasterVolume(), kept) << asked;
    }
    // The fixture's world was left at volume 0 by the last case, so reading 1 shows that the
    // static call now answers for the newer world, which starts at its own default.
    engine::World another;
    EXPECT_EQ(Audio::MasterVolume(), 1.0f);
}

TEST_F(AudioSourceTest, TheMuteSwitchHoldsUntilTurnedOff) {
    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::IsMuted());
    Audio::SetMuted(false);
    EXPECT_FALSE(Audio::IsMuted());
}

// Points the static asset root at the source tree's assets for one test. The old root is saved in
// the initialiser list, before the constructor body replaces it, and the destructor puts it back
// so that later tests in the process see it unchanged.
class AudioClipPathTest : public AudioSourceTest {
protected:
    AudioClipPathTest() : m_savedRoot(AssetRoot::Get()) {
        AssetRoot::Set(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    }
    ~AudioClipPathTest() override { AssetRoot::Set(m_savedRoot); }

    // A source as a template would make it, from its designer fields.
    AudioSource& SourceFromFields(const std::string& fields) {
        GameObject& object = Create("Speaker");
        // Kept inactive until the fields are read; otherwise PlayOnAwake could be acted on before
        // Describe has set it and the clip.
        object.SetActive(false);
        AudioSource& source = object.AddComponent<AudioSource>();
        std::vector<std::string> errors;
        const nlohmann::json document = nlohmann::json::parse(fields);
        JsonFieldReader reader(document, "Speaker.json", "", errors);
        source.Describe(reader);
        reader.Finish();
        // Only faults in the fields themselves land here. A well-formed path to a missing recipe
        // passes this check and is reported in the log instead.
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        object.SetActive(true);
        return source;
    }

private:
    std::filesystem::path m_savedRoot;
};

TEST_F(AudioClipPathTest, ADesignerClipPathLoadsTheSynthesisedClip) {
    AudioSource& source =
        SourceFromFields(R"({"Clip": "Sounds/UiClick", "Volume": 0.5, "PlayOnAwake": true})");
    ASSERT_TRUE(source.Clip);
    EXPECT_EQ(source.Clip->Name(), "Sounds/UiClick");
    EXPECT_TRUE(source.IsPlaying());
    // Compares pointers, not contents: the library must hand back the very clip the source already
    // holds.
    EXPECT_EQ(source.Clip, TheWorld->Service<AudioClipLibrary>().Load("Sounds/UiClick")); // made once
}

TEST_F(AudioClipPathTest, AMissingRecipeIsLoggedOnceAndPlaysNothing) {
    AudioSource& first = SourceFromFields(R"({"Clip": "Sounds/NoSuchSound", "PlayOnAwake": true})");
    // Asks for the same missing recipe again, so the single error expected below shows that the
    // failure is not logged a second time.
    SourceFromFields(R"({"Clip": "Sounds/NoSuchSound"})");
    EXPECT_FALSE(first.Clip);
    EXPECT_FALSE(first.IsPlaying());
    const auto errors = Logged.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sounds/NoSuchSound.json: cannot open the sound recipe"), std::string::npos);
}

TEST(AudioClipLibraryTest, RefusesPathsThatLeaveTheAssetsFolder) {
    AudioClipLibrary library(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets");
    // An absolute path matters as much as "..": joining one to a root with std::filesystem
    // discards the root. The middle case starts inside Sounds and still climbs out.
    for (const char* path : {"../CMakeLists", "/etc/passwd", "Sounds/../../x", ""}) {
        std::string error;
        EXPECT_FALSE(library.Load(path, error)) << path;
        EXPECT_NE(error.find("expected a resource path"), std::string::npos) << path << ": " << error;
    }
}

TEST(AudioClipLibraryTest, NamesTheBrokenRecipe) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "heatrun-audio-library-test";
    std::filesystem::create_directories(root / "Sounds");
    { std::ofstream(root / "Sounds" / "Broken.json") << R"({"Duration": 1, "Layers": [{"Wave": "Harp"}]})"; }
    AudioClipLibrary library(root);
    std::string error;
    // EXPECT rather than ASSERT lets a failing check carry on to the remove_all below, so the
    // folder is not left behind.
    EXPECT_FALSE(library.Load("Sounds/Broken", error));
    // The error names the file, then the JSON pointer to the faulty field, then the allowed values
    // and the one found.
    EXPECT_EQ(error,
              (root / "Sounds" / "Broken.json").string() +
                  ": /Layers/0/Wave: expected one of Sine, Square, Saw, Triangle, Noise, found \"Harp\"");
    std::filesystem::remove_all(root);
}

// Clips made ahead in the background are the clips Load would have made, and so are their errors.
TEST(AudioClipLibraryTest, PreparedClipsAreTheClipsLoadMakes) {
    TempAssets assets;
    assets.Write("Sounds/Low", R"({"Duration": 0.2, "Layers": [{"Wave": "Saw", "Frequency": 110}]})");
    assets.Write("Sounds/High", R"({"Duration": 0.3, "Layers": [{"Wave": "Noise"}]})");
    assets.Write("Sounds/Broken", R"({"Duration": 1, "Layers": [{"Wave": "Harp"}]})");
    AudioClipLibrary prepared(assets.Root());
    AudioClipLibrary direct(assets.Root());
    prepared.PrepareFolder("Sounds");
    // A folder that does not exist must be tolerated, with no effect on the clips already queued.
    prepared.PrepareFolder("NoSuchFolder");
    EXPECT_EQ(prepared.ClipCount(), 0u) << "counted as they are taken";
    for (const char* path : {"Sounds/Low", "Sounds/High", "Sounds/Broken"}) {
        std::string preparedError, directError;
        const AudioClipPtr made = prepared.Load(path, preparedError);
        const AudioClipPtr expected = direct.Load(path, directError);
        EXPECT_EQ(preparedError, directError) << path;
        // Both libraries must agree on whether there is a clip; for Broken both give null and the
        // same error.
        ASSERT_EQ(made == nullptr, expected == nullptr) << path;
        if (made) {
            EXPECT_EQ(made->Name(), path);
            // Sounds/High is noise, so equal samples also require the noise to come out the same
            // on every synthesis.
            EXPECT_EQ(made->Samples(), expected->Samples()) << path;
            EXPECT_EQ(prepared.Load(path, preparedError), made) << "made once";
        }
    }
    // Low and High count; Broken was taken too but gave no clip.
    EXPECT_EQ(prepared.ClipCount(), 2u);
}

TEST(AudioClipLibraryTest, PreparingAClipMadeAlreadyChangesNothing) {
    TempAssets assets;
    assets.Write("Sounds/Tone", R"({"Duration": 0.1, "Layers": [{"Frequency": 440}]})");
    AudioClipLibrary library(assets.Root());
    std::string error;
    const AudioClipPtr first = library.Load("Sounds/Tone", error);
    ASSERT_TRUE(first) << error;
    library.Prepare("Sounds/Tone");
    // Preparing must not replace the clip handed out earlier, so the same pointer comes back.
    EXPECT_EQ(library.Load("Sounds/Tone", error), first);
}

} // namespace
} // namespace engine
