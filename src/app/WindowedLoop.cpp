#include "app/WindowedLoop.h"

#include "app/FrameTimeWindow.h"
#include "app/StopSignals.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Png.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiGlPass.h"
#include "engine/ui/UiSystem.h"
#include "game/data/RenderQualityPreference.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFixedFrame = 1.0 / 60.0;
constexpr double kLongestFrame = 0.25; // seconds; a stall counts as no more than this
constexpr auto kMinimisedNap = std::chrono::milliseconds(16);
// Frames whose times the summary's percentiles cover: ten minutes at 60 frames a second (288 kB),
// every frame of a shorter timed or benchmark run.
constexpr std::int64_t kMeasuredFrames = 36'000;

// Frames the run may draw, or -1 for no limit.
std::int64_t FrameLimit(const AppOptions& options) {
    std::int64_t limit = -1;
    if (options.Seconds > 0.0) {
        limit = std::max<std::int64_t>(1, std::llround(options.Seconds / kFixedFrame));
    }
    if (options.BenchFrames > 0) {
        limit = limit < 0 ? options.BenchFrames : std::min<std::int64_t>(limit, options.BenchFrames);
    }
    return limit;
}

// Frames per second to hold, or 0 to run as fast as the display lets.
int PaceFor(const AppOptions& options, const engine::World& world, const engine::Window& window) {
    if (options.Fps) {
        return std::max(0, *options.Fps);
    }
    if (options.BenchFrames > 0 || window.VsyncActive()) {
        return 0;
    }
    return std::max(0, world.GetClock().TargetFrameRate);
}

// Writes the frame's picture at the end of the frame, before the window shows it.
class ScreenshotAtEndOfFrame {
public:
    ScreenshotAtEndOfFrame(engine::World& world, const std::string& file) : m_world(world), m_file(file) {
        world.AddFrameHandler(engine::FramePhase::EndOfFrame, {this, &ScreenshotAtEndOfFrame::Write});
    }
    ~ScreenshotAtEndOfFrame() {
        m_world.RemoveFrameHandler(engine::FramePhase::EndOfFrame, {this, &ScreenshotAtEndOfFrame::Write});
    }
    bool Written() const { return m_written; }

private:
    void Write() {
        try {
            engine::WritePng(m_file, m_world.Service<engine::Renderer>().ReadScreen());
            engine::Log::Info("Screenshot written: {}", m_file);
            m_written = true;
        } catch (const std::exception& e) {
            engine::Log::Error("Screenshot failed: {}", e.what());
        }
    }

    engine::World& m_world;
    std::string m_file;
    bool m_written = false;
};

// The GL device and the UI's GL pass must go before the window takes its context away.
class NullDeviceOnExit {
public:
    explicit NullDeviceOnExit(engine::World& world) : m_world(world) {}
    ~NullDeviceOnExit() {
        engine::RemoveUiGlPass(m_world);
        m_world.Service<engine::Renderer>().SetDevice(std::make_unique<engine::NullRenderDevice>());
    }
    NullDeviceOnExit(const NullDeviceOnExit&) = delete;
    NullDeviceOnExit& operator=(const NullDeviceOnExit&) = delete;

private:
    engine::World& m_world;
};

// Touch travel is measured in density-independent units (a pixel at 160 dots per inch); the window may
// move to another display, so this follows it every frame.
void FollowDisplayDensity(const engine::Window& window, engine::UiSystem& ui) {
    constexpr float kBaseDotsPerInch = 160.0f;
    if (const float dpi = window.DotsPerInch(); dpi > 0.0f) {
        ui.SetPixelsPerDp(dpi / kBaseDotsPerInch);
    }
}

// The stored quality with the command line's parts put in (and kept), as it comes out on this rasteriser.
engine::RenderQuality ChooseRenderQuality(const AppOptions& options, std::string_view rasteriser) {
    engine::QualitySetting setting = game::LoadRenderQuality();
    if (options.QualityGiven) {
        setting.Level = options.Quality;
    }
    if (options.RenderScale) {
        setting.Scale = options.RenderScale;
    }
    if (options.QualityGiven || options.RenderScale) {
        game::StoreRenderQuality(setting);
    }
    const engine::RenderQuality quality = engine::Resolve(setting, rasteriser);
    engine::Log::Info("Render quality {} ({}): {} at a scale of {} on {}",
                      engine::FormatQualitySetting(setting), setting.Level ? "chosen" : "automatic",
                      engine::EnumName(quality.Level), quality.Scale, rasteriser);
    return quality;
}

// The window's first, empty picture goes up before the first frame: the driver builds what clears and
// stretches the scene the first time it does so (some 70 ms under a software rasteriser), and that
// belongs to opening the window, not to a frame of the game.
void ShowFirstPicture(engine::Renderer& renderer, engine::Window& window) {
    engine::RenderDevice& device = renderer.Device();
    device.BeginFrame(window.DrawableWidth(), window.DrawableHeight(), renderer.Quality().Scale);
    device.EndScene();
    window.Present();
}

} // namespace

int RunWindowed(const AppOptions& options, engine::World& world, RunSummary& summary) {
    std::unique_ptr<engine::Window> window;
    engine::Renderer& renderer = world.Service<engine::Renderer>();
    NullDeviceOnExit restore(world);
    try {
        window = std::make_unique<engine::Window>(engine::WindowSettings{
            "Heat Run", options.Width, options.Height, options.Fullscreen, options.Vsync});
        renderer.SetDevice(engine::CreateGlRenderDevice());
        renderer.SetQuality(ChooseRenderQuality(options, renderer.Device().Rasteriser()));
        engine::InstallUiGlPass(world);
        ShowFirstPicture(renderer, *window);
    } catch (const std::exception& e) {
        engine::Log::Error("Cannot start the display: {}", e.what());
        return 1;
    }
    engine::InputSystem& input = world.Service<engine::InputSystem>();
    engine::UiSystem& ui = world.Service<engine::UiSystem>();
    const std::int64_t frameLimit = FrameLimit(options);
    const bool fixedSteps = frameLimit > 0;
    FrameTimeWindow frameTimes(
        static_cast<size_t>(frameLimit > 0 ? std::min(frameLimit, kMeasuredFrames) : kMeasuredFrames));
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    bool screenshotFailed = false;
    for (bool last = false; !last;) {
        const Clock::time_point frameStart = Clock::now();
        const bool closed = !window->PollEvents(input);
        last = closed || engine::Application::QuitRequested() || StopRequested() ||
               (frameLimit > 0 && summary.Frames + 1 >= frameLimit);
        renderer.SetSurfaceSize(window->DrawableWidth(), window->DrawableHeight());
        FollowDisplayDensity(*window, ui);
        renderer.SetSuspended(window->Minimised());
        const double elapsed = std::chrono::duration<double>(frameStart - previous).count();
        previous = frameStart;
        const float step = static_cast<float>(fixedSteps ? kFixedFrame : std::min(elapsed, kLongestFrame));
        if (last && options.ScreenshotFile) {
            ScreenshotAtEndOfFrame screenshot(world, *options.ScreenshotFile);
            world.Tick(step);
            screenshotFailed = !screenshot.Written();
        } else {
            world.Tick(step);
        }
        window->ApplyCursor(input);
        summary.Frames += 1;
        if (window->Minimised()) {
            std::this_thread::sleep_for(kMinimisedNap);
            continue;
        }
        window->Present();
        frameTimes.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        if (const int fps = PaceFor(options, world, *window); fps > 0) {
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(
                                                           std::chrono::duration<double>(1.0 / fps)));
        }
    }
    summary.FrameMilliseconds = frameTimes.Milliseconds();
    summary.SimSeconds = world.GetClock().UnscaledTime;
    summary.WallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return screenshotFailed ? 1 : 0;
}

void InstallHeadlessDevices(engine::World& world) {
    auto& renderer = world.Service<engine::Renderer>();
    renderer.SetDevice(std::make_unique<engine::NullRenderDevice>());
    renderer.SetScreenViewsBuilt(false);
}

} // namespace app
