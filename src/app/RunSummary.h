#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What a run reports in its one JSON line at exit.
struct RunSummary {
    std::int64_t Frames = 0;
    double SimSeconds = 0.0;
    double WallSeconds = 0.0;
    std::vector<double> FrameMilliseconds; // wall time of each rendered frame, when measured
    // Further fields as already-encoded JSON values, in the order they were added.
    std::vector<std::pair<std::string, std::string>> Extra;

    // {"frames":…,"sim_seconds":…,"wall_seconds":…[,"frame_ms_median":…,"frame_ms_p99":…,"frame_ms_p90":…,
    // "frame_ms_max":…], extras…}
    std::string ToJsonLine() const;
};

} // namespace app
