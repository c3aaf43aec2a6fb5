#include "app/RunSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Nearest rank over times sorted from fastest to slowest.
double Percentile(const std::vector<double>& values, double fraction) {
    size_t index = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double Rounded(double milliseconds) {
    return std::round(milliseconds * 1000.0) / 1000.0;
}

} // namespace

std::string RunSummary::ToJsonLine() const {
    nlohmann::ordered_json line;
    line["frames"] = Frames;
    line["sim_seconds"] = std::round(SimSeconds * 1000.0) / 1000.0;
    line["wall_seconds"] = std::round(WallSeconds * 1000.0) / 1000.0;
    if (!FrameMilliseconds.empty()) {
        std::vector<double> sorted = FrameMilliseconds;
        std::sort(sorted.begin(), sorted.end());
        line["frame_ms_median"] = Rounded(Percentile(sorted, 0.5));
        line["frame_ms_p99"] = Rounded(Percentile(sorted, 0.99));
        // The slow frames' share and the worst one, which a median and p99 alone do not show.
        line["frame_ms_p90"] = Rounded(Percentile(sorted, 0.9));
        line["frame_ms_max"] = Rounded(sorted.back());
    }
    for (const auto& [key, encoded] : Extra) {
        line[key] = nlohmann::ordered_json::parse(encoded);
    }
    return line.dump();
}

} // namespace app
