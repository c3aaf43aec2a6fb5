/*
 * Works out a tween's timing and clears its slot for reuse.
 */
#include "engine/tween/TweenSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double TweenSlot::Span() const {
    if (Loops == kInfiniteLoops) {
        return std::numeric_limits<double>::infinity();
    }
    // A delay of 1 and 3 loops of 2 seconds give 7.
    return Delay + Duration * Loops;
}

double TweenSlot::ElapsedFraction() const {
    const double playing = Elapsed - Delay;
    if (!Started || playing < 0.0) {
        return 0.0;
    }
    if (Duration <= 0.0) {
        return 1.0;
    }
    if (Loops == kInfiniteLoops) {
        return std::fmod(playing, Duration) / Duration;
    }
    // The delay counts on neither side: with those numbers, Elapsed 4 gives 3 / 6 = 0.5.
    return std::min(1.0, playing / (Duration * Loops));
}

void TweenSlot::Reset() {
    DestroyPlug();
    // Assigns the base part alone, so Index survives for the pool to put back on its free list.
    static_cast<TweenSlotState&>(*this) = TweenSlotState{};
    Timeline = TweenSlotTimeline{};
    Link.Reset();
    OnUpdate = nullptr;
    OnStart = nullptr;
    OnComplete = nullptr;
    OnKill = nullptr;
    Curve.Keys.clear();
    Path.clear();
}

void TweenSlot::DestroyPlug() {
    if (Plug) {
        Plug->~TweenPlug();
        Plug = nullptr;
    }
}

} // namespace engine
