#pragma once

#include <cstdint>

namespace engine {

// The world's clocks for the current frame. Game time follows the time scale; real time does not.
struct Clock {
    float TimeScale = 1.0f;
    float DeltaTime = 0.0f;         // seconds of game time this frame (the fixed step inside a physics tick)
    float UnscaledDeltaTime = 0.0f; // seconds of real time this frame
    float FixedDeltaTime = 0.02f;   // seconds of game time per physics tick
    float MaximumDeltaTime = 1.0f / 3.0f; // a longer frame (a stall) counts as this much game time
    double Time = 0.0;                    // seconds of game time since start
    double UnscaledTime = 0.0;            // seconds of real time since start
    double FixedTime = 0.0;               // game time at the current or last physics tick
    std::int64_t FrameCount = 0;          // frames begun since start
    int TargetFrameRate = -1;             // -1 leaves the pace to the display
    bool InFixedStep = false;
};

} // namespace engine
