/*
 * Evaluates keyframed curves by finding the segment around a time and blending its two keys with
 * the cubic Hermite basis. The constructor and AddKey keep the keys in time order, which the
 * binary searches depend on. The static factories build two-key curves.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool EarlierThan(float time, const Keyframe& key) {
    return time < key.Time;
}

float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.Time - left.Time;
    const float s = (time - left.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per unit of time while s runs 0..1, hence the span factors below. At s = 0.5
    // the four weights are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.Value + h10 * span * left.OutTangent + h01 * right.Value + h11 * span * right.InTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : Keys(std::move(keys)) {
    // Stable, so keys sharing a time keep the order given; between other keys such a pair makes a
    // step from the first value to the second.
    std::stable_sort(Keys.begin(), Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) {
        return 0.0f;
    }
    if (time <= Keys.front().Time) {
        return Keys.front().Value;
    }
    if (time >= Keys.back().Time) {
        return Keys.back().Value;
    }
    // First key strictly later than time: its predecessor starts a segment of non-zero length.
    const auto right = std::upper_bound(Keys.begin(), Keys.end(), time, EarlierThan);
    return Hermite(*(right - 1), *right, time);
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
    const auto index = std::upper_bound(Keys.begin(), Keys.end(), key.Time, EarlierThan) - Keys.begin();
    Keys.insert(Keys.begin() + index, key);
    return static_cast<std::size_t>(index);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    // From (0, 10) to (2, 20) the slope is 5; equal times would divide by zero.
    const float slope = time1 == time0 ? 0.0f : (value1 - value0) / (time1 - time0);
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve({{time0, value0}, {time1, value1}});
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
    return AnimationCurve({{time0, value}, {time1, value}});
}

} // namespace engine
