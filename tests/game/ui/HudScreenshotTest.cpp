#include "e2e/VirtualDisplay.h"

#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Image;

// A box of the screen in pixels measured from its top-left corner, as a player sees it.
struct Region {
    int Left;
    int Top;
    int Width;
    int Height;
};

int Count(const Image& shot, Region region, const std::function<bool(Color)>& matches) {
    int count = 0;
    for (int y = region.Top; y < region.Top + region.Height; ++y) {
        for (int x = region.Left; x < region.Left + region.Width; ++x) {
            count += matches(shot.Pixel(x, shot.Height - 1 - y)) ? 1 : 0;
        }
    }
    return count;
}

// Separate groups of columns holding matching pixels, left to right (the lit stars of a row).
int Groups(const Image& shot, Region region, const std::function<bool(Color)>& matches) {
    int groups = 0;
    bool inGroup = false;
    for (int x = region.Left; x < region.Left + region.Width; ++x) {
        const bool hit = Count(shot, {x, region.Top, 1, region.Height}, matches) > 2;
        groups += hit && !inGroup ? 1 : 0;
        inGroup = hit;
    }
    return groups;
}

bool Gold(Color c) {
    return c.r > 0.85f && c.g > 0.55f && c.g < 0.97f && c.b < 0.4f;
}
bool HealthRed(Color c) {
    return c.r > 0.85f && c.g < 0.45f && c.b < 0.5f;
}
bool ArmourBlue(Color c) {
    return c.b > 0.85f && c.r < 0.5f && c.g > 0.55f;
}
bool MoneyGreen(Color c) {
    return c.g > 0.85f && c.r > 0.45f && c.r < 0.7f && c.b < 0.75f;
}
bool White(Color c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}
// The glass behind the gauges, the stars and the pause button, over the sky.
bool DarkGlass(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b < 0.4f;
}

struct Orientation {
    const char* Name;
    int Width;
    int Height;
    // Where the money, the star row and the ability's ring are in this shape of screen.
    Region Money;
    Region Stars;
    Region Ability;

    friend void PrintTo(const Orientation& c, std::ostream* os) { *os << c.Name; }
};

class HudScreenshotTest : public ::testing::TestWithParam<Orientation> {};

// The development HUD shows 1250 money, 80 health, 45 armour and three of five stars.
TEST_P(HudScreenshotTest, TheSandboxShowsTheHudReadablyOverTheScene) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const Orientation& o = GetParam();
    const auto file = std::filesystem::temp_directory_path() /
                      ("heatrun-hud-" + std::string(o.Name) + "-" + std::to_string(getpid()) + ".png");
    const DisplayRun run = RunGameOnVirtualDisplay(
        {"--scene", "Sandbox", "--hud", "--screenshot", file.string(), "--seconds", "3", "--width",
         std::to_string(o.Width), "--height", std::to_string(o.Height)});
    ASSERT_FALSE(run.TimedOut) << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("View: HUD Loaded: "), std::string::npos) << run.Output;
    ASSERT_TRUE(std::filesystem::exists(file)) << run.Output;
    const Image shot = engine::ReadPng(file);
    std::filesystem::remove(file);
    ASSERT_EQ(shot.Width, o.Width);
    ASSERT_EQ(shot.Height, o.Height);

    // Top left: both gauges on dark glass, their numbers in white.
    const Region gauges{0, 0, 400, 170};
    EXPECT_GT(Count(shot, gauges, HealthRed), 600) << "health bar and heart";
    EXPECT_GT(Count(shot, gauges, ArmourBlue), 400) << "armour bar and shield";
    EXPECT_GT(Count(shot, gauges, White), 150) << "health and armour numbers";
    EXPECT_GT(Count(shot, gauges, DarkGlass), 15000) << "the panel behind them";

    // Top right: the money in green and exactly three lit stars of the row below it.
    EXPECT_GT(Count(shot, o.Money, MoneyGreen), 500);
    EXPECT_EQ(Groups(shot, o.Stars, Gold), 3);
    EXPECT_GT(Count(shot, o.Stars, DarkGlass), 600) << "the unlit stars' sockets";
    // The pause button: white bars on dark glass in the corner.
    const Region pause{o.Width - 110, 15, 95, 95};
    EXPECT_GT(Count(shot, pause, White), 300);
    EXPECT_GT(Count(shot, pause, DarkGlass), 3000);

    // Bottom corners: the steering hints' arrows; up top, clear of the car: the ability's gold ring.
    for (const Region& hint :
         {Region{20, o.Height - 170, 150, 150}, Region{o.Width - 170, o.Height - 170, 150, 150}}) {
        EXPECT_GT(Count(shot, hint, White), 500) << "arrow at x=" << hint.Left;
    }
    EXPECT_GT(Count(shot, o.Ability, Gold), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, HudScreenshotTest,
    ::testing::Values(
        Orientation{"Landscape", 1280, 720, {780, 10, 390, 80}, {920, 90, 250, 50}, {570, 10, 140, 150}},
        Orientation{"Portrait", 720, 1280, {380, 150, 330, 80}, {470, 222, 240, 56}, {10, 155, 110, 110}}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
