#include "ScopedEnvironment.h"
#include "SignalMeasures.h"
#include "ToneClip.h"
#include "WaveFile.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <thread>

#include <unistd.h>

// OpenAL Soft reads its configuration once per process, and other tests have usually opened a device
// before these run. So each test here opens its device inside EXPECT_EXIT, which gtest's thread-safe
// death-test style runs in a fresh copy of this program: that copy repeats the test up to the
// EXPECT_EXIT, runs the statement, and its exit code reports back.

namespace engine {
namespace {

using audio_test::ScopedEnvironment;

// A folder the test and its fresh copy share: the first makes it and passes its path on through the
// environment, which the copy inherits.
class SharedFolder {
public:
    SharedFolder() {
        if (const char* inherited = std::getenv(kVariable)) {
            m_path = inherited;
            return;
        }
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("heatrun-audio-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
        m_environment.Set(kVariable, m_path.string());
        m_owner = true;
    }
    ~SharedFolder() {
        if (m_owner) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    static constexpr const char* kVariable = "HEATRUN_AUDIO_TEST_FOLDER";
    std::filesystem::path m_path;
    ScopedEnvironment m_environment;
    bool m_owner = false;
};

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Ticks the world as a windowed game does: on the wall clock, since the device mixes in real time.
void RunRealTime(World& world, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (std::chrono::duration<double>(last - start).count() < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        world.Tick(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

[[noreturn]] void Fail(const char* reason) {
    std::fprintf(stderr, "%s\n", reason);
    std::_Exit(1);
}

// A second of a 440 Hz tone, a second at pitch 2, then the mute switch; the device closes at the end,
// which finishes the file.
[[noreturn]] void PlayToneThenDoubleItsPitchThenMute() {
    {
        World world;
        if (!world.Service<AudioDevice>().IsOpen()) {
            Fail("the wave writer did not open");
        }
        AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
        source.Clip = audio_test::ToneClip(1.0f, 440.0f, true);
        source.Loop = true;
        source.Play();
        RunRealTime(world, 1.0);
        source.Pitch = 2.0f;
        RunRealTime(world, 1.0);
        Audio::SetMuted(true);
        RunRealTime(world, 0.6);
    }
    std::_Exit(0);
}

struct WindowMeasure {
    float Rms;
    float CrossingRate;
};

std::vector<WindowMeasure> AudibleWindows(const audio_test::WaveFile& wave) {
    std::vector<WindowMeasure> audible;
    const auto size = static_cast<size_t>(wave.SampleRate / 20); // 50 ms
    for (size_t at = 0; at + size <= wave.Samples.size(); at += size) {
        const auto window = std::span<const float>(wave.Samples).subspan(at, size);
        const float rms = audio_test::Rms(window);
        if (rms > 0.02f) {
            audible.push_back({rms, audio_test::ZeroCrossingRate(window, wave.SampleRate)});
        }
    }
    return audible;
}

float MedianCrossingRate(std::vector<WindowMeasure> windows) {
    std::sort(windows.begin(), windows.end(),
              [](const WindowMeasure& a, const WindowMeasure& b) { return a.CrossingRate < b.CrossingRate; });
    return windows[windows.size() / 2].CrossingRate;
}

TEST_F(AudioOutputTest, TheMixHoldsThePlayedToneAndShowsItsPitch) {
    SharedFolder folder;
    const std::filesystem::path wave = folder.Path() / "mix.wav";
    const std::filesystem::path config = folder.Path() / "wave.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    ScopedEnvironment environment;
    environment.Set("ALSOFT_CONF", config.string());
    environment.Clear("ALSOFT_DRIVERS"); // it would win over the file's drivers

    EXPECT_EXIT(PlayToneThenDoubleItsPitchThenMute(), ::testing::ExitedWithCode(0), "");

    const audio_test::WaveFile mix = audio_test::WaveFile::Read(wave);
    const std::vector<WindowMeasure> audible = AudibleWindows(mix);
    ASSERT_GE(audible.size(), 30u) << "at least 1.5 of the 2 seconds played are audible";
    const float before = MedianCrossingRate({audible.begin(), audible.begin() + 10});
    const float after = MedianCrossingRate({audible.end() - 10, audible.end()});
    EXPECT_NEAR(before, 880.0f, 50.0f); // a 440 Hz tone crosses zero twice a cycle
    EXPECT_NEAR(after / before, 2.0f, 0.15f);

    const size_t tail = static_cast<size_t>(mix.SampleRate / 4);
    ASSERT_GT(mix.Samples.size(), tail);
    EXPECT_LT(audio_test::Rms(std::span<const float>(mix.Samples).last(tail)), 1e-3f) << "muted at the end";
}

// Sources, the master volume and the one warning, with OpenAL finding no device to open.
[[noreturn]] void PlayWithoutADevice() {
    std::vector<std::string> problems;
    {
        LogCapture log;
        World world;
        if (world.Service<AudioDevice>().IsOpen()) {
            Fail("a device opened after all");
        }
        AudioSource& source = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
        source.Clip = audio_test::ToneClip(0.5f);
        source.Play();
        for (int frame = 0; frame < 29; ++frame) {
            world.Tick(1.0f / 60.0f);
        }
        if (!source.IsPlaying()) {
            problems.push_back("the source stopped early");
        }
        world.Tick(1.0f / 60.0f);
        if (source.IsPlaying()) {
            problems.push_back("the source played on past its clip");
        }
        Audio::SetMasterVolume(0.5f);
        if (Audio::MasterVolume() != 0.5f) {
            problems.push_back("the master volume was not kept");
        }
        const auto warnings = log.Texts(LogLevel::Warning);
        if (warnings.size() != 1 || warnings[0] != "Audio: no sound output device could be opened "
                                                   "(ALSOFT_DRIVERS=no-such-driver); playing silently") {
            problems.push_back("expected exactly the one warning about the device, got " +
                               std::to_string(warnings.size()));
        }
    }
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    std::_Exit(problems.empty() ? 0 : 1);
}

TEST_F(AudioOutputTest, WithoutADeviceSoundRunsSilentlyAfterOneWarning) {
    ScopedEnvironment environment;
    environment.Set("ALSOFT_DRIVERS", "no-such-driver");
    environment.Clear("ALSOFT_CONF");
    EXPECT_EXIT(PlayWithoutADevice(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace engine
