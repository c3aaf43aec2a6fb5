#include "engine/audio/ScopedEnvironment.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

bool StartsWith(const std::string& line, const std::string& start) {
    return line.rfind(start, 0) == 0;
}

} // namespace

// A start without a sound device, as on a machine with no sound card: OpenAL Soft on ALSA, aimed at a
// device that does not exist.
TEST(QuietStart, AMissingSoundDeviceIsOneWarningAndDevelopmentLinesStayOffTheConsole) {
    const auto conf =
        std::filesystem::temp_directory_path() / ("heatrun-alsoft-" + std::to_string(::getpid()));
    std::ofstream(conf) << "[general]\ndrivers=alsa\n[alsa]\ndevice=heatrun-no-such-device\n";
    engine::audio_test::ScopedEnvironment environment;
    environment.Set("ALSOFT_DRIVERS", "alsa");
    environment.Set("ALSOFT_CONF", conf.string());
    environment.Clear("ALSOFT_LOGLEVEL");
    // Four seconds take the course past its first turn, which the development HUD hears.
    ProgramResult run = RunGame({"--scene", "Sandbox", "--hud", "--headless", "--mute", "--seconds", "4"});
    std::filesystem::remove(conf);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;

    int deviceWarnings = 0;
    for (const std::string& line : Lines(run.Err)) {
        EXPECT_FALSE(StartsWith(line, "ALSA lib") || StartsWith(line, "AL lib")) << line;
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Development HUD"))) << "a debug line";
        deviceWarnings += line.find("no sound output device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(deviceWarnings, 1) << run.Err;
}
