#include "VirtualDisplay.h"

#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

using namespace engine;

namespace {

struct Shot {
    DisplayRun Run;
    Image Picture;
};

Shot SandboxAt(const std::string& quality, const std::string& scale, const std::filesystem::path& data) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("heatrun-quality-" + quality + "-" + std::to_string(getpid()) + ".png");
    Shot shot;
    shot.Run = RunGameOnVirtualDisplay({"--scene", "Sandbox", "--hud", "--seconds", "2", "--mute",
                                        "--quality", quality, "--render-scale", scale, "--data-dir",
                                        data.string(), "--screenshot", file.string()});
    if (std::filesystem::exists(file)) {
        shot.Picture = ReadPng(file);
        std::filesystem::remove(file);
    }
    return shot;
}

// The mean difference of two pictures of one size over a band of rows, 0 to 1 per channel.
double MeanDifference(const Image& a, const Image& b, int firstRow, int lastRow) {
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = static_cast<size_t>(firstRow) * a.Width * 3;
         i < static_cast<size_t>(lastRow) * a.Width * 3; ++i) {
        sum += std::abs(static_cast<int>(a.Rgb[i]) - static_cast<int>(b.Rgb[i])) / 255.0;
        ++count;
    }
    return sum / static_cast<double>(count);
}

TEST(RenderQualityOnScreen, AScaledCheapSceneLooksLikeTheFullOneUnderTheSameHud) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const auto data =
        std::filesystem::temp_directory_path() / ("heatrun-quality-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const Shot high = SandboxAt("high", "1", data);
    const Shot low = SandboxAt("low", "0.5", data);
    std::filesystem::remove_all(data);
    ASSERT_EQ(high.Run.ExitCode, 0) << high.Run.Output;
    ASSERT_EQ(low.Run.ExitCode, 0) << low.Run.Output;
    EXPECT_NE(low.Run.Output.find("Render quality low 0.5 (chosen): Low at a scale of 0.5"),
              std::string::npos)
        << low.Run.Output;
    ASSERT_EQ(low.Picture.Width, kScreenWidth);
    ASSERT_EQ(low.Picture.Height, kScreenHeight);
    ASSERT_EQ(high.Picture.Width, kScreenWidth);
    // The half-size scene is stretched over the whole screen (a missing copy leaves it black) and differs
    // from the full one only in detail.
    EXPECT_LT(MeanDifference(low.Picture, high.Picture, 0, kScreenHeight), 0.03);
    // The top band holds the HUD's panels and texts, drawn at full size either way; over the sky behind
    // them the two pictures are nearly the same.
    EXPECT_LT(MeanDifference(low.Picture, high.Picture, kScreenHeight * 7 / 8, kScreenHeight), 0.02);
}

} // namespace
