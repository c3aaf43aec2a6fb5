#include "VirtualDisplay.h"

#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using engine::Color;
using engine::Image;

namespace {

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::stringstream in(output);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The index of the first line holding `text` at or after `from`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Occurrences(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// The share of pixels in a box (from the top-left corner, as a player sees it) that match.
float Share(const Image& shot, int left, int top, int width, int height,
            const std::function<bool(Color)>& matches) {
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            count += matches(shot.Pixel(x, shot.Height - 1 - y)) ? 1 : 0;
        }
    }
    return static_cast<float>(count) / static_cast<float>(width * height);
}

bool Gold(Color c) {
    return c.r > 0.85f && c.g > 0.55f && c.g < 0.97f && c.b < 0.4f;
}
bool Dark(Color c) {
    return c.r < 0.12f && c.g < 0.14f && c.b < 0.2f;
}
bool White(Color c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

// R at 2 s asks for a rewarded advertisement of 15 s, watched to the end; R again at 18 s starts the next
// one, loaded meanwhile, whose card is on screen when the run ends.
TEST(RewardedAd, TheRealGameShowsARewardedAdvertisementToItsEndAndTheRewardArrives) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("heatrun-rewarded-" + std::to_string(getpid()) + ".png");
    const DisplayRun run = RunGameOnVirtualDisplay({"--scene", "Sandbox", "--press", "R@2", "--press", "R@18",
                                                    "--seconds", "19", "--screenshot", file.string()});
    ASSERT_FALSE(run.TimedOut) << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    const std::vector<std::string> lines = OutputLines(run.Output);
    const int ready = Find(lines, "Ads initialization complete.");
    const int started = Find(lines, "Rewarded Ad Started.", ready);
    const int rewarded = Find(lines, "Sandbox: reward earned, 100 coins (100 in all)", started);
    const int complete = Find(lines, "Rewarded Ad Complete.", started);
    EXPECT_GE(ready, 0) << run.Output;
    EXPECT_GT(started, ready) << run.Output;
    EXPECT_GT(rewarded, started) << run.Output;
    EXPECT_GT(complete, rewarded) << "the reward comes before the completion line\n" << run.Output;
    EXPECT_EQ(Occurrences(lines, "Rewarded Ad Complete."), 1) << "the second one is still playing\n"
                                                              << run.Output;
    EXPECT_EQ(Occurrences(lines, "Rewarded Ad Started."), 2) << run.Output;

    ASSERT_TRUE(std::filesystem::exists(file)) << run.Output;
    const Image shot = engine::ReadPng(file);
    std::filesystem::remove(file);
    ASSERT_EQ(shot.Width, kScreenWidth);
    ASSERT_EQ(shot.Height, kScreenHeight);
    // The card covers the scene: dark beside the panel, the gold badge top left, the white close button
    // (a rewarded advertisement may be closed at once) top right, a picture of one flat colour, white words.
    EXPECT_GT(Share(shot, 20, 150, 80, 420, Dark), 0.95f) << "left of the panel";
    EXPECT_GT(Share(shot, 40, 30, 200, 36, Gold), 0.5f) << "the badge";
    EXPECT_GT(Share(shot, 1085, 35, 50, 50, White), 0.6f) << "the close button";
    EXPECT_GT(Share(shot, 170, 140, 420, 120, [&](Color c) { return c.r > 0.5f && !White(c); }), 0.9f)
        << "the picture";
    EXPECT_GT(Share(shot, 670, 190, 380, 80, White), 0.15f) << "the headline";
}

} // namespace
