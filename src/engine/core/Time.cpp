/*
 * Forwards to the clock of World::Current(), which throws when there is no world.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
Clock& TheClock() {
    return World::Current().GetClock();
}
} // namespace

float Time::TimeScale() {
    return TheClock().TimeScale;
}
void Time::SetTimeScale(float scale) {
    // With 0 as the first argument, a NaN scale also becomes 0.
    TheClock().TimeScale = std::max(0.0f, scale);
}
float Time::DeltaTime() {
    return TheClock().DeltaTime;
}
float Time::UnscaledDeltaTime() {
    return TheClock().UnscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return TheClock().FixedDeltaTime;
}
double Time::SinceStart() {
    // Time already covers the whole frame when fixed steps run, so a step reads FixedTime, which
    // grows by one step length each.
    return TheClock().InFixedStep ? TheClock().FixedTime : TheClock().Time;
}
double Time::UnscaledSinceStart() {
    return TheClock().UnscaledTime;
}
std::int64_t Time::FrameCount() {
    return TheClock().FrameCount;
}
int Time::TargetFrameRate() {
    return TheClock().TargetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    TheClock().TargetFrameRate = framesPerSecond;
}

} // namespace engine
