#include "VirtualDisplay.h"

#include "engine/math/ColorMath.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The shipped assets, with the Sandbox told to take a screenshot after a second and save it soon after.
fs::path AssetsWithCues(const fs::path& folder) {
    const fs::path assets = folder / "assets";
    fs::copy(fs::path(HEATRUN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path sceneFile = assets / "Scenes" / "Sandbox.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(sceneFile));
    bool cued = false;
    for (auto& object : scene["objects"]) {
        for (auto& component : object["components"]) {
            if (component.value("type", "") == "CaptureCues") {
                component["Cues"] = {{{"At", 1.0}, {"Do", "Take"}}, {{"At", 1.4}, {"Do", "Save"}}};
                cued = true;
            }
        }
    }
    EXPECT_TRUE(cued) << "the Sandbox has no CaptureCues";
    std::ofstream(sceneFile) << scene.dump(1);
    return assets;
}

// Pixels of the card's frame colour inside a box given from the top-left corner.
int FramePixels(const Image& shot, int left, int top, int width, int height) {
    const Color frame{0xF6 / 255.0f, 0xF2 / 255.0f, 0xE9 / 255.0f, 1.0f};
    int count = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            count += Distance(shot.Pixel(x, shot.Height - 1 - y), frame) < 0.06f ? 1 : 0;
        }
    }
    return count;
}

TEST(ScreenshotCard, TheWreckPictureIsTheSceneWithoutTheHudAndShrinksToAFramedThumbnail) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    platform_test::TempFolder folder;
    const fs::path window = folder.Path() / "window.png";
    const DisplayRun run = RunGameOnVirtualDisplay(
        {"--scene", "Sandbox", "--hud", "--assets", AssetsWithCues(folder.Path()).string(), "--data-dir",
         (folder.Path() / "data").string(), "--screenshot", window.string(), "--seconds", "3", "--mute"});
    ASSERT_FALSE(run.TimedOut) << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;

    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator(folder.Path() / "data" / "Pictures")) {
        saved.push_back(entry.path());
    }
    ASSERT_EQ(saved.size(), 1u) << run.Output;
    EXPECT_TRUE(saved[0].filename().string().starts_with("screen_1280x720_")) << saved[0];
    EXPECT_NE(run.Output.find("Screenshot Saved: " + saved[0].string()), std::string::npos) << run.Output;

    // The HUD darkens the sky in the top left corner of the window; the saved picture has no HUD.
    const Image picture = ReadPng(saved[0]);
    const Image shot = ReadPng(window);
    ASSERT_EQ(picture.Width, kScreenWidth);
    const Color pictureCorner = picture.Pixel(60, picture.Height - 60);
    const Color windowCorner = shot.Pixel(60, shot.Height - 60);
    EXPECT_GT(pictureCorner.b, pictureCorner.r) << "sky";
    EXPECT_GT(Distance(pictureCorner, windowCorner), 0.25f) << "the HUD's panel is not in the picture";

    // By now the card has shrunk to its thumbnail at the left edge: a frame there, none in the middle.
    EXPECT_GT(FramePixels(shot, 20, 240, 240, 170), 600) << "no framed thumbnail at the left";
    EXPECT_LT(FramePixels(shot, 400, 200, 480, 300), 50) << "the card still covers the middle";
}

} // namespace
