#pragma once

#include <cstdint>

namespace engine {

// How a tween with several loops starts each new one: from its start again, or back the way it came.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Which clock advances a tween: game time (stops at time scale 0) or real time.
enum class UpdateClock : std::uint8_t { Scaled, Real };

inline constexpr int kInfiniteLoops = -1;

// A tween's place in its world's pool; the generation tells a reused slot from the tween a handle meant.
struct TweenId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0; // 0: no tween

    friend bool operator==(const TweenId&, const TweenId&) = default;
};

} // namespace engine
