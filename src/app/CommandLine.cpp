#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Heat Run: an arcade car chase that never slows down.", "heatrun"};
    cli.set_version_flag("--version", std::string("heatrun ") + HEATRUN_VERSION);
    cli.add_flag("--headless", options.Headless, "Run without a window or sound, in fixed 1/60 s frames");
    cli.add_option("--seconds", options.Seconds, "Run this many seconds of game frames, then quit")
        ->check(CLI::Range(0.0, 1.0e7));
    cli.add_option("--seed", options.Seed, "Seed for the game's random numbers (runs with one seed repeat)");
    cli.add_option("--data-dir", options.DataDir, "Folder for preferences and screenshots");
    cli.add_option("--assets", options.AssetsDir, "Folder holding the game's assets")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", options.Scene, "Scene to start in")->capture_default_str();
    cli.add_flag("--check-assets", options.CheckAssets, "Validate every asset, list each problem and exit");
    cli.add_option("--log-file", options.LogFile, "Also write the log to this file");
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in borderless fullscreen");
    cli.add_flag("--windowed{false}", options.Fullscreen, "Start in a window (the default)");
    cli.add_option("--width", options.Width, "Window width in pixels")->check(CLI::Range(320, 16384));
    cli.add_option("--height", options.Height, "Window height in pixels")->check(CLI::Range(240, 16384));
    cli.add_flag("--no-vsync{false}", options.Vsync, "Do not wait for the display between frames");
    cli.add_option("--fps", options.Fps, "Frame rate cap without vsync (0: uncapped)")
        ->check(CLI::Range(0, 1000));
    cli.add_option("--screenshot", options.ScreenshotFile,
                   "Write the last frame to this PNG file before quitting");
    cli.add_option("--bench-frames", options.BenchFrames, "Render this many frames, then quit")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--mute", options.Mute, "Play no sound");
    cli.add_flag("--hud", options.Hud, "Show the HUD over a development scene such as Sandbox");
    cli.add_flag("--no-focus-pause{false}", options.FocusPause, "Keep running when the window loses focus");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    return std::nullopt;
}

} // namespace app
