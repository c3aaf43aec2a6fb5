/*
 * Computes the points that punches and shakes pass through and interpolates between them. Both
 * builders check their arguments, turn a duration and a rate into a number of swings, then write a
 * zero, one point per swing and a closing zero. OffsetAlong can therefore count on at least three
 * points from either.
 */
#include "engine/tween/OffsetPath.h"

#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

int SwingCount(float seconds, int vibrato) {
    if (vibrato < 1) {
        throw std::invalid_argument("tween vibrato must be at least 1 per second");
    }
    // Rounds to the nearest whole swing but keeps at least one: 0.04 s at 10 per second gives 0.4,
    // which rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(vibrato))));
}

// Share of the full swing left at swing k of count (1-based): 1 for the first, 1/count for the last.
float Remaining(int k, int count) {
    return static_cast<float>(count + 1 - k) / static_cast<float>(count);
}

} // namespace

void BuildPunchPath(std::vector<Vector3>& path, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
        throw std::invalid_argument("punch elasticity must be between 0 and 1");
    }
    const int swings = SwingCount(seconds, vibrato);
    path.clear();
    path.emplace_back(0.0f);
    for (int k = 1; k <= swings; ++k) {
        // Odd swings go along the punch and even ones against it. Four swings at elasticity 0.5
        // give 1, -0.375, 0.5 and -0.125 times the punch.
        const float side = k % 2 == 1 ? 1.0f : -elasticity;
        path.push_back(punch * (side * Remaining(k, swings)));
    }
    path.emplace_back(0.0f);
}

void BuildShakePath(std::vector<Vector3>& path, float seconds, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!(strength >= 0.0f)) {
        throw std::invalid_argument("shake strength must not be negative");
    }
    if (!(randomness >= 0.0f && randomness <= 180.0f)) {
        throw std::invalid_argument("shake randomness must be between 0 and 180 degrees");
    }
    const int shakes = SwingCount(seconds, vibrato);
    path.clear();
    path.emplace_back(0.0f);
    Vector3 direction = Random::OnUnitSphere();
    for (int k = 1; k <= shakes; ++k) {
        if (k > 1) {
            // Drawn in its own statement, before the axis, so the order of random draws is fixed
            // and a seed gives the same shake.
            const float turn = Random::Range(-randomness, randomness);
            direction = AngleAxis(turn, Random::OnUnitSphere()) * -direction;
        }
        path.push_back(direction * (strength * (fadeOut ? Remaining(k, shakes) : 1.0f)));
    }
    path.emplace_back(0.0f);
}

Vector3 OffsetAlong(const std::vector<Vector3>& path, float fraction) {
    const float at = Clamp01(fraction) * static_cast<float>(path.size() - 1);
    // The cap keeps fraction 1 inside the last segment: with four points `at` is 3, the segment is
    // 2 and the remainder 1, which lands on the last point. A path of fewer than two points would
    // wrap the unsigned subtraction.
    const std::size_t segment = std::min(static_cast<std::size_t>(at), path.size() - 2);
    return path[segment] + (path[segment + 1] - path[segment]) * (at - static_cast<float>(segment));
}

} // namespace engine
