#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/render/RenderQuality.h"

namespace app {

// A key pressed and released in the frame that begins SECONDS into the run (frame round(SECONDS x 60)).
struct KeyTap {
    engine::Key Key = engine::Key::None;
    double Seconds = 0.0;
};

// Everything the command line can set.
struct AppOptions {
    bool Headless = false;
    double Seconds = 0.0; // run this many seconds of game frames, then quit; 0 runs until closed
    std::uint64_t Seed = 0;
    bool SeedGiven = false;
    std::optional<std::filesystem::path> DataDir;
    std::filesystem::path AssetsDir;
    std::string Scene = "Boot";
    bool Autoplay = false; // the autopilot plays
    std::string Level;     // in the game scene, select this level (stored) and play it
    bool CheckAssets = false;
    std::optional<std::string> LogFile;

    // Display and sound
    bool Fullscreen = false;
    int Width = 1280;
    int Height = 720;
    bool Vsync = true;
    // Each replaces its part of the stored render quality, which keeps it.
    bool QualityGiven = false;
    std::optional<engine::QualityLevel> Quality; // none: automatic
    std::optional<float> RenderScale;
    std::optional<int> Fps;                    // overrides the game's target frame rate; 0 is uncapped
    std::optional<std::string> ScreenshotFile; // written from the last frame before quitting
    int BenchFrames = 0;                       // render this many frames, then quit
    bool Mute = false;
    bool Hud = false;            // show the HUD over a development scene
    bool FocusPause = true;      // losing the window's focus during a run pauses it
    std::vector<KeyTap> KeyTaps; // scripted key taps, for tests that play the real game
};

} // namespace app
