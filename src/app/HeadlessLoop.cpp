/*
 * Ticks the world by a constant step without waiting for real time, then records frames, simulated
 * time and wall time in the summary.
 */
#include "app/HeadlessLoop.h"

#include "app/StopSignals.h"
#include "engine/core/Application.h"

#include <chrono>
#include <cmath>

namespace app {

int RunHeadless(const AppOptions& options, engine::World& world, RunSummary& summary) {
    constexpr double kFrame = 1.0 / 60.0;
    const auto start = std::chrono::steady_clock::now();
    // Rounding absorbs the inexact 1/60: 2.5 seconds gives 150 frames. Zero seconds gives -1,
    // meaning no frame limit.
    const std::int64_t frames =
        options.Seconds > 0.0 ? std::llround(options.Seconds / kFrame) : std::int64_t{-1};
    for (std::int64_t i = 0;
         (frames < 0 || i < frames) && !StopRequested() && !engine::Application::QuitRequested(); ++i) {
        world.Tick(static_cast<float>(kFrame));
        summary.Frames += 1;
    }
    summary.SimSeconds = world.GetClock().UnscaledTime;
    summary.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}

} // namespace app
