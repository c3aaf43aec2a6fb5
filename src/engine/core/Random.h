#pragma once

#include "engine/math/Types.h"

#include <cstdint>

namespace engine {

// The whole generator state; save and restore it to replay a stretch of draws.
struct RandomState {
    std::uint64_t State = 0;

    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// The one global generator (PCG32), seeded from the command line. Every draw is computed with integer and
// correctly rounded float operations only, so a seed repeats the same numbers on every machine. Main
// thread only.
class Random {
public:
    Random() = delete;

    // The generator starts as if seeded with 0.
    static void Seed(std::uint64_t seed);
    static RandomState GetState();
    static void SetState(RandomState state);

    // In [0, 1], both ends included.
    static float Value();
    // In [min, max], both ends included.
    static float Range(float min, float max);
    // In [min, max), max excluded; min when max <= min.
    static int Range(int min, int max);

    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();

    // The mapping Value() applies to a raw 32-bit draw: the top 24 bits spread evenly over [0, 1].
    static float UnitFromBits(std::uint32_t bits);
};

} // namespace engine
