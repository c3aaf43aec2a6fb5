/*
 * Turns the arguments into AppOptions with CLI11 and decides whether the program goes on. A
 * validator answers with a message for a bad value or an empty string to accept it, and the
 * option's own conversion or callback then reads the same text again to store it. Once parsing
 * succeeds, WindowOnlyProblem judges combinations that no single option can see. An empty result
 * means carry on; a number is the exit code.
 */
#include "app/CommandLine.h"

#include "engine/render/RenderQuality.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

namespace app {
namespace {

// The whole text as a number of type T, or nothing: no spaces, signs only where T allows them.
template <class T> std::optional<T> Whole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so the stop
    // position is compared too: "12x" yields 12 but stops at the x and is refused.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

CLI::Validator SecondsValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> seconds = Whole<double>(text);
            if (!seconds) {
                return "\"" + text + "\" is not a number";
            }
            // from_chars accepts "inf" and "nan" for a double. NaN would slip through both range
            // comparisons, which are false for it, so the finite test is needed.
            if (!std::isfinite(*seconds) || *seconds < 0.0 || *seconds > 1.0e7) {
                return "\"" + text + "\" is not a number of seconds from 0 to 10000000";
            }
            return {};
        },
        "0 to 10000000");
}

// Both bounds are allowed values. Reading 64 bits lets a number too big for an int still get the
// range message: a width of 5000000000 is "not from 320 to 16384". Past 64 bits it is "not a whole
// number".
CLI::Validator IntegerIn(std::int64_t least, std::int64_t most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            const std::optional<std::int64_t> value = Whole<std::int64_t>(text);
            if (!value) {
                return "\"" + text + "\" is not a whole number";
            }
            if (*value < least || *value > most) {
                return "\"" + text + "\" is not from " + std::to_string(least) + " to " +
                       std::to_string(most);
            }
            return {};
        },
        std::to_string(least) + " to " + std::to_string(most));
}

CLI::Validator SeedValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // from_chars for an unsigned type takes no sign, so "-1" cannot wrap to the largest seed.
            if (!Whole<std::uint64_t>(text)) {
                return "\"" + text + "\" is not a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max());
            }
            return {};
        },
        "");
}

// Everything the game reads starts from the Scenes folder; any other folder (even "/") is refused
// before the game walks it.
CLI::Validator AssetsFolderValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // With an error code, is_directory answers false on a failure such as a missing path
            // instead of throwing through the parser.
            std::error_code ignored;
            if (!std::filesystem::is_directory(text, ignored)) {
                return "\"" + text + "\" is not a folder";
            }
            if (!std::filesystem::is_directory(std::filesystem::path(text) / "Scenes", ignored)) {
                return "\"" + text + "\" is not an assets folder (it has no Scenes folder)";
            }
            return {};
        },
        "DIR");
}

// The log goes into an existing folder: a mistyped path is refused rather than created.
CLI::Validator LogFileValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::filesystem::path file(text);
            // A bare name such as "run.log" has no parent path, so the current folder is tested;
            // "logs/run.log" tests "logs".
            const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
            std::error_code ignored;
            if (text.empty() || std::filesystem::is_directory(file, ignored)) {
                return "\"" + text + "\" is not a file name";
            }
            if (!std::filesystem::is_directory(folder, ignored)) {
                return "the folder \"" + folder.string() + "\" does not exist";
            }
            return {};
        },
        "FILE");
}

// "R@2.5": a key's name and the seconds into the run at which it is tapped.
std::optional<KeyTap> ParseKeyTap(const std::string& text, std::string& problem) {
    const size_t at = text.find('@');
    // Without the npos test, "R" alone would pass: substr would return the whole text as the key,
    // and at + 1 below would wrap to 0.
    const std::optional<engine::Key> key =
        at == std::string::npos ? std::nullopt : engine::EnumParse<engine::Key>(text.substr(0, at));
    // None and Count belong to the enum but cannot be tapped, so they are refused even if their
    // names parse.
    if (!key || *key == engine::Key::None || *key == engine::Key::Count) {
        problem = "\"" + text.substr(0, 40) +
                  "\" is not KEY@SECONDS with a key named as A, Digit1, Space, Escape, Left, F1";
        return std::nullopt;
    }
    // For "R@", at + 1 equals the length, which substr permits; the empty text is then refused by
    // Whole.
    const std::optional<double> seconds = Whole<double>(text.substr(at + 1));
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0 || *seconds > 1.0e7) {
        problem = "\"" + text.substr(at + 1, 40) + "\" is not a number of seconds from 0 to 10000000";
        return std::nullopt;
    }
    return KeyTap{*key, *seconds};
}

CLI::Validator KeyTapValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string problem;
            // The parsed tap is dropped here. `problem` stays empty on success, which is just what
            // CLI11 takes as valid.
            ParseKeyTap(text, problem);
            return problem;
        },
        "KEY@SECONDS");
}

// A validator from a parser that throws std::invalid_argument with the message to show.
template <class Parse> CLI::Validator ParsedBy(Parse parse, const std::string& description) {
    return CLI::Validator(
        [parse](std::string& text) -> std::string {
            try {
                parse(text);
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
            return {};
        },
        description);
}

// Options that only mean something with a window; returns the message when one is misused.
std::optional<std::string> WindowOnlyProblem(const AppOptions& options) {
    // The first misuse found is the one reported: with both options given, the message is about
    // the screenshot.
    if (options.Headless && options.ScreenshotFile) {
        return "--screenshot needs a window: nothing is drawn with --headless";
    }
    if (options.Headless && options.BenchFrames > 0) {
        return "--bench-frames measures drawing and needs a window: nothing is drawn with --headless";
    }
    return std::nullopt;
}

} // namespace

// CLI11 holds references to the fields of `options` and writes those whose options are given, so
// the values it arrives with are the defaults.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Heat Run: an arcade car chase that never slows down.", "heatrun"};
    cli.set_version_flag("--version", std::string("heatrun ") + HEATRUN_VERSION);
    cli.add_flag("--headless", options.Headless, "Run without a window or sound, in fixed 1/60 s frames");
    cli.add_option("--seconds", options.Seconds, "Run this many seconds of game frames, then quit")
        ->check(SecondsValidator());
    cli.add_option("--seed", options.Seed, "Seed for the game's random numbers (runs with one seed repeat)")
        ->check(SeedValidator());
    cli.add_option("--data-dir", options.DataDir, "Folder for preferences and screenshots");
    cli.add_option("--assets", options.AssetsDir, "Folder holding the game's assets")
        ->check(AssetsFolderValidator());
    cli.add_option("--scene", options.Scene, "Scene to start in")->capture_default_str();
    cli.add_flag("--autoplay", options.Autoplay, "Let the autopilot drive (and take the continues)");
    cli.add_option(
        "--level", options.Level,
        "In the Game scene, select this level (such as Canyon) in the stored progress and play it");
    cli.add_flag("--check-assets", options.CheckAssets, "Validate every asset, list each problem and exit");
    cli.add_option("--log-file", options.LogFile, "Also write the log to this file (its folder must exist)")
        ->check(LogFileValidator());
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in borderless fullscreen");
    cli.add_flag_callback(
        "--windowed", [&options] { options.Fullscreen = false; }, "Start in a window (the default)");
    cli.add_option("--width", options.Width, "Window width in pixels")->check(IntegerIn(320, 16384));
    cli.add_option("--height", options.Height, "Window height in pixels")->check(IntegerIn(240, 16384));
    // The flag is negative while the field is positive, so a callback stores false; a plain flag
    // bound to Vsync would set it to true.
    cli.add_flag_callback(
        "--no-vsync", [&options] { options.Vsync = false; }, "Do not wait for the display between frames");
    cli.add_option_function<std::string>(
           "--quality",
           [&options](const std::string& text) {
               // Records that the option was used at all, apart from which level it chose.
               options.QualityGiven = true;
               // The check has already run this parser on the same text, so a bad level has been
               // turned into a parse error before this point.
               options.Quality = engine::ParseQualityLevel(text);
           },
           "How much the 3D scene costs to draw: low, medium, high or auto (kept for later runs)")
        ->check(ParsedBy(&engine::ParseQualityLevel, "low|medium|high|auto"));
    cli.add_option_function<std::string>(
           "--render-scale",
           [&options](const std::string& text) { options.RenderScale = engine::ParseRenderScale(text); },
           "Draw the 3D scene at this share of the window's width and height, under a full-size UI "
           "(kept for later runs)")
        ->check(ParsedBy(&engine::ParseRenderScale, "0.5 to 1"));
    cli.add_option("--fps", options.Fps, "Frame rate cap without vsync (0: uncapped)")
        ->check(IntegerIn(0, 1000));
    cli.add_option("--screenshot", options.ScreenshotFile,
                   "Write the last frame to this PNG file before quitting (needs a window)");
    // The minimum of 1 means every accepted value also satisfies the BenchFrames > 0 test in
    // WindowOnlyProblem.
    cli.add_option("--bench-frames", options.BenchFrames,
                   "Render this many frames, then quit (needs a window)")
        ->check(IntegerIn(1, std::numeric_limits<int>::max()));
    cli.add_flag("--mute", options.Mute, "Play no sound");
    cli.add_flag("--hud", options.Hud, "Show the HUD over a development scene such as Sandbox");
    cli.add_flag_callback(
        "--no-focus-pause", [&options] { options.FocusPause = false; },
        "Keep running when the window loses focus");
    cli.add_option_function<std::vector<std::string>>(
           "--press",
           [&options](const std::vector<std::string>& taps) {
               std::string ignored; // the validator has reported any problem
               // Taps are appended in the order given, not sorted by time: "--press R@5 --press
               // Space@2" stores R first.
               for (const std::string& tap : taps) {
                   if (auto parsed = ParseKeyTap(tap, ignored)) {
                       options.KeyTaps.push_back(*parsed);
                   }
               }
           },
           "Tap a key SECONDS into the run, as KEY@SECONDS (R@2); may be given more than once")
        ->check(KeyTapValidator());
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must come before the general one, or --help would end with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // exit prints the message; its own code is dropped so that every bad command line ends
        // with 2.
        cli.exit(e);
        return 2;
    }
    // This has to wait until parsing is done, since --headless may come after the option it
    // conflicts with.
    if (auto problem = WindowOnlyProblem(options)) {
        std::cerr << "heatrun: " << *problem << '\n';
        return 2;
    }
    return std::nullopt;
}

} // namespace app
