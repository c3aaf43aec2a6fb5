#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

} // namespace

std::string RunSummary::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["frames"] = Frames;
    line["sim_seconds"] = std::round(SimSeconds * 1000.0) / 1000.0;
    line["wall_seconds"] = std::round(WallSeconds * 1000.0) / 1000.0;
    if (!FrameMilliseconds.empty()) {
        line["frame_ms_median"] = std::round(Percentile(FrameMilliseconds, 0.5) * 1000.0) / 1000.0;
        line["frame_ms_p99"] = std::round(Percentile(FrameMilliseconds, 0.99) * 1000.0) / 1000.0;
    }
    for (const auto& [key, encoded] : Extra) {
        line[key] = nlohmann::ordered_json::parse(encoded);
    }
    return line.dump();
}

} // namespace app
