#pragma once

#include <cstdint>

namespace engine {

// Static view of the current world's clocks, for game code that reads the time of the frame.
class Time {
public:
    static float TimeScale();
    // Pause is 0, slow motion 0.1; negative values are refused (clamped to 0).
    static void SetTimeScale(float scale);
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double SinceStart();         // game time
    static double UnscaledSinceStart(); // real time
    static std::int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace engine
