/*
 * Starts the real game on a virtual display, has it save a picture of the Sandbox scene, and
 * compares a few pixels with the colours written in the scene file. The expected sky and ground
 * colours are read from the same JSON the game loads, so recolouring the scene needs no change
 * here. The picture must be read after the run has ended, because the game writes it. Comparisons
 * allow for shading: the sky may be any mix of its two colours, the ground any brightness of its
 * own.
 */
#include "VirtualDisplay.h"

#include "engine/math/ColorMath.h"
#include "engine/render/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace engine;

namespace {

nlohmann::json LoadSandbox() {
    std::ifstream in(std::filesystem::path(HEATRUN_SOURCE_DIR) / "assets/Scenes/Sandbox.json");
    return nlohmann::json::parse(in);
}

// The first component of the given type anywhere in the scene's objects.
const nlohmann::json* FindComponent(const nlohmann::json& objects, const std::string& object,
                                    const std::string& type) {
    // Searches depth first and returns a pointer into the JSON passed in, so the caller has to
    // keep that document alive while using the result.
    for (const auto& node : objects) {
        if (node.value("name", "") == object && node.contains("components")) {
            for (const auto& component : node["components"]) {
                if (component.value("type", "") == type) {
                    return &component;
                }
            }
        }
        if (node.contains("children")) {
            if (const auto* found = FindComponent(node["children"], object, type)) {
                return found;
            }
        }
    }
    return nullptr;
}

// A missing component or field records a test failure and yields a default colour, so the null
// result of FindComponent can be passed straight in.
Color SceneColor(const nlohmann::json* component, const char* field) {
    if (!component || !component->contains(field)) {
        ADD_FAILURE() << "the sandbox has no " << field;
        return {};
    }
    return FromHex((*component)[field].get<std::string>()).value_or(Color{});
}

// Alpha is left out, as a screenshot holds no transparency to compare.
float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// How far the colour lies from the line of shades between two colours.
float DistanceFromBlend(Color c, Color a, Color b) {
    // Larger than any real distance, since two colours with channels from 0 to 1 are at most about
    // 1.73 apart.
    float best = 10.0f;
    for (int i = 0; i <= 100; ++i) {
        best = std::min(best, Distance(c, Lerp(a, b, static_cast<float>(i) / 100.0f)));
    }
    return best;
}

// How far the colour is from some brightness of the reference (lighting changes brightness, not hue).
float DistanceFromShade(Color c, Color reference) {
    float best = 10.0f;
    // Tries brightness from 0.4 to 1.6 times the reference in steps of 0.01, which covers shadow
    // as well as strong light.
    for (int i = 40; i <= 160; ++i) {
        const float k = static_cast<float>(i) / 100.0f;
        best = std::min(best, Distance(c, {reference.r * k, reference.g * k, reference.b * k, 1.0f}));
    }
    return best;
}

TEST(SandboxScreenshot, TheRealGameDrawsSkyAboveAndGroundBelow) {
    if (!VirtualDisplayAvailable()) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const auto file =
        std::filesystem::temp_directory_path() / ("heatrun-sandbox-" + std::to_string(getpid()) + ".png");
    const DisplayRun run =
        RunGameOnVirtualDisplay({"--scene", "Sandbox", "--screenshot", file.string(), "--seconds", "2"});
    ASSERT_FALSE(run.TimedOut) << run.Output;
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    ASSERT_TRUE(std::filesystem::exists(file)) << run.Output;
    const Image shot = ReadPng(file);
    std::filesystem::remove(file);

    EXPECT_EQ(shot.Width, kScreenWidth);
    EXPECT_EQ(shot.Height, kScreenHeight);
    std::set<std::uint32_t> colours;
    // Looks at one pixel in 97 (three bytes each), about 9,500 of the 921,600 on screen, which is
    // plenty to tell a drawn scene from a blank one.
    for (size_t i = 0; i + 2 < shot.Rgb.size(); i += 3 * 97) {
        colours.insert(shot.Rgb[i] << 16 | shot.Rgb[i + 1] << 8 | shot.Rgb[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u) << "the picture is nearly one flat colour";

    const nlohmann::json scene = LoadSandbox();
    const auto* settings = FindComponent(scene["objects"], "Environment", "RenderSettings");
    const Color skyTop = SceneColor(settings, "SkyTopColor");
    const Color skyHorizon = SceneColor(settings, "SkyHorizonColor");
    const Color grass = SceneColor(FindComponent(scene["objects"], "Ground", "MeshRenderer"), "Color");

    // Rows run bottom-up: the top of the screen is the last row.
    for (int x : {kScreenWidth / 8, kScreenWidth / 2, kScreenWidth * 7 / 8}) {
        // One row below the very top, at x = 160, 640 and 1120.
        const Color top = shot.Pixel(x, shot.Height - 2);
        EXPECT_LT(DistanceFromBlend(top, skyHorizon, skyTop), 0.08f) << "top of the screen at x=" << x;
        EXPECT_GT(top.b, top.r) << "the sky is blue at x=" << x;
    }
    // Low on the left and right lies the grass beside the road.
    for (int x : {kScreenWidth / 20, kScreenWidth * 19 / 20}) {
        // A third of the way up, row 240 from the bottom, at x = 64 and 1216.
        const Color low = shot.Pixel(x, shot.Height / 3);
        EXPECT_LT(DistanceFromShade(low, grass), 0.1f) << "ground at x=" << x;
        // The pixel must also be clearly unlike the horizon, so sky showing this low would not
        // pass for ground.
        EXPECT_GT(Distance(low, skyHorizon), 0.2f);
    }
}

} // namespace
