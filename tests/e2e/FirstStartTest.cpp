#include "VirtualDisplay.h"

#include "engine/platform/TempFolder.h"
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Pixels of the game's yellow inside a box given from the top-left corner.
int YellowPixels(const Image& shot, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            const Color c = shot.Pixel(x, shot.Height - 1 - y);
            count += c.r > 0.9f && c.g > 0.7f && c.g < 0.92f && c.b < 0.45f ? 1 : 0;
        }
    }
    return count;
}

bool Says(const DisplayRun& run, const std::string& line) {
    return run.Output.find(line) != std::string::npos;
}

// `heatrun` with no arguments, three times on one data folder, as a player would start it.
TEST(FirstStart, TheGameAsksForConsentOnceThenLoadsBehindTheSplashBarAndShowsHome) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    platform_test::TempFolder folder;
    const std::string data = (folder.Path() / "data").string();
    const fs::path consent = folder.Path() / "consent.png";
    const fs::path splash = folder.Path() / "splash.png";

    // Left alone, the first start waits on the question.
    DisplayRun run = RunGameOnVirtualDisplay(
        {"--data-dir", data, "--mute", "--seconds", "2", "--screenshot", consent.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(Says(run, "View: GDPR Loaded")) << run.Output;
    EXPECT_FALSE(Says(run, "View: Splash Loaded")) << run.Output;
    EXPECT_GT(YellowPixels(ReadPng(consent), 680, 420, 370, 80), 10000) << "the yellow Accept button";

    // Down focuses the main answer (Accept), Enter gives it; the splash's bar then fills.
    run = RunGameOnVirtualDisplay({"--data-dir", data, "--mute", "--seconds", "3", "--press", "Down@1.2",
                                   "--press", "Enter@1.4", "--screenshot", splash.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(Says(run, "View: Splash Loaded")) << run.Output;
    EXPECT_FALSE(Says(run, "View: Home Loaded")) << "the bar takes its three seconds";
    const Image bar = ReadPng(splash);
    EXPECT_GT(YellowPixels(bar, 345, 500, 150, 16), 1500) << "the bar's filled start";
    EXPECT_EQ(YellowPixels(bar, 820, 500, 110, 16), 0) << "the bar is not full yet";

    // The answer is kept: a later start goes straight to the splash and on to the home view.
    run = RunGameOnVirtualDisplay({"--data-dir", data, "--mute", "--seconds", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_FALSE(Says(run, "View: GDPR Loaded")) << run.Output;
    const size_t splashShown = run.Output.find("View: Splash Loaded");
    const size_t homeShown = run.Output.find("View: Home Loaded");
    ASSERT_NE(splashShown, std::string::npos) << run.Output;
    ASSERT_NE(homeShown, std::string::npos) << run.Output;
    EXPECT_LT(splashShown, homeShown);
    EXPECT_FALSE(Says(run, "[error]")) << run.Output;
}

} // namespace
