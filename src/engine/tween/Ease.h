#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// How a tween's time fraction maps to its value fraction. A designer curve is set with
// Tween::SetEase(const AnimationCurve&) instead.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack, // overshoots by about 10% before settling
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kHalfPi = 1.57079632679489661923f;
inline float Square(float x) {
    return x * x;
}
inline float Cube(float x) {
    return x * x * x;
}
inline float OutQuad(float t) {
    return 1.0f - Square(1.0f - t);
}
} // namespace detail

// t is the time fraction in [0, 1]; 0 maps to 0 and 1 to 1 for every ease. Inline: it runs for every
// tween on every frame.
inline float ApplyEase(Ease ease, float t) {
    using detail::Cube;
    using detail::Square;
    // Most tweens keep the default, and one test is cheaper than the jump through the cases.
    if (ease == kDefaultEase) {
        return detail::OutQuad(t);
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return Square(t);
    case Ease::OutQuad:
        return detail::OutQuad(t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * Square(t) : 1.0f - 2.0f * Square(1.0f - t);
    case Ease::InCubic:
        return Cube(t);
    case Ease::OutCubic:
        return 1.0f - Cube(1.0f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * Cube(t) : 1.0f - 4.0f * Cube(1.0f - t);
    case Ease::InSine:
        return 1.0f - std::cos(t * detail::kHalfPi);
    case Ease::OutSine:
        return std::sin(t * detail::kHalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * 2.0f * detail::kHalfPi));
    case Ease::OutBack:
        return 1.0f + (detail::kBackOvershoot + 1.0f) * Cube(t - 1.0f) +
               detail::kBackOvershoot * Square(t - 1.0f);
    }
    return t;
}

} // namespace engine
