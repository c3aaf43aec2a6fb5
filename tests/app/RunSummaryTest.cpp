/*
 * Checks the frame time figures in the JSON line that RunSummary writes: percentiles, rounding,
 * and what happens without frames.
 */
#include "app/RunSummary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <random>

namespace app {
namespace {

// 200 frames of 1..200 ms in shuffled order: each nearest-rank percentile is a known frame.
TEST(RunSummaryTest, FrameTimesGiveTheirMedianSlowTailAndWorstFrame) {
    RunSummary summary;
    summary.FrameMilliseconds.resize(200);
    std::iota(summary.FrameMilliseconds.begin(), summary.FrameMilliseconds.end(), 1.0);
    std::shuffle(summary.FrameMilliseconds.begin(), summary.FrameMilliseconds.end(), std::mt19937(7));
    // Once sorted, the frame at rank k lasts k ms, so the ranks are the answers: 0.5 * 200 = 100,
    // 0.9 * 200 = 180 and 0.99 * 200 = 198.
    const nlohmann::json line = nlohmann::json::parse(summary.ToJsonLine());
    EXPECT_EQ(line["frame_ms_median"], 100.0);
    EXPECT_EQ(line["frame_ms_p90"], 180.0);
    EXPECT_EQ(line["frame_ms_p99"], 198.0);
    EXPECT_EQ(line["frame_ms_max"], 200.0);
}

TEST(RunSummaryTest, OneFrameIsEveryPercentileAndNoFramesGiveNoTimes) {
    RunSummary one;
    one.FrameMilliseconds = {16.6666};
    const nlohmann::json line = nlohmann::json::parse(one.ToJsonLine());
    for (const char* key : {"frame_ms_median", "frame_ms_p90", "frame_ms_p99", "frame_ms_max"}) {
        // 16.6666 is written with three decimals, hence 16.667.
        EXPECT_EQ(line[key], 16.667) << key;
    }
    // Without frames the keys are left out, so a reader must test for them.
    const nlohmann::json none = nlohmann::json::parse(RunSummary{}.ToJsonLine());
    EXPECT_FALSE(none.contains("frame_ms_max"));
    EXPECT_FALSE(none.contains("frame_ms_median"));
}

} // namespace
} // namespace app
