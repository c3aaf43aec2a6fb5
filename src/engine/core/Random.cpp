#include "engine/core/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {

// PCG32 (XSH RR) on stream 54, as in the reference implementation.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = (54ULL << 1U) | 1U;

constexpr std::uint64_t Step(std::uint64_t state) {
    return state * kMultiplier + kIncrement;
}

constexpr std::uint64_t SeededState(std::uint64_t seed) {
    return Step(Step(0) + seed);
}

RandomState g_state{SeededState(0)};

std::uint32_t NextBits() {
    const std::uint64_t old = g_state.State;
    g_state.State = Step(old);
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

// Uniform in [0, bound) without modulo bias (Lemire's multiply-and-reject).
std::uint32_t Below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t{NextBits()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0U - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{NextBits()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32U);
}

float Signed() {
    return Random::Range(-1.0f, 1.0f);
}

} // namespace

void Random::Seed(std::uint64_t seed) {
    g_state.State = SeededState(seed);
}

RandomState Random::GetState() {
    return g_state;
}

void Random::SetState(RandomState state) {
    g_state = state;
}

float Random::UnitFromBits(std::uint32_t bits) {
    constexpr float kLargest24Bit = 16777215.0f;
    return static_cast<float>(bits >> 8U) / kLargest24Bit;
}

float Random::Value() {
    return UnitFromBits(NextBits());
}

float Random::Range(float min, float max) {
    // Weighted this way, t = 0 and t = 1 give min and max exactly.
    const float t = Value();
    return min * (1.0f - t) + max * t;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

// Rejection from the enclosing cube rather than angles: sin and cos differ between C libraries.
Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 point{Signed(), Signed(), Signed()};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 point{Signed(), Signed()};
        if (glm::dot(point, point) <= 1.0f) {
            return point;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 point = InsideUnitSphere();
        const float lengthSquared = glm::dot(point, point);
        // Points very near the centre would lose their direction to rounding.
        if (lengthSquared > 1e-4f) {
            return point / std::sqrt(lengthSquared);
        }
    }
}

} // namespace engine
