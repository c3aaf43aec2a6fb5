#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

// A handle to a timeline of tweens, callbacks and other sequences, played as one tween (see
// Tweens::NewSequence). It is built before it starts: adding to a sequence that has started, or to one
// nested in another, throws std::logic_error, as does adding a tween that has started or is nested already.
// A tween with endless loops cannot be nested (std::invalid_argument). A nested tween's delay and loops
// count as part of its length; its OnStart runs when the timeline first reaches it.
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenSettings(id) {}

    // After everything added so far.
    Sequence& Append(const TweenHandle& tween);
    // Together with the tween added last (at the start of an empty sequence).
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // Runs the action when the timeline passes this point going forward, on every loop.
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& AppendInterval(float seconds);

private:
    enum class Placement { End, WithLast, At };

    Sequence& Add(const TweenHandle& tween, Placement placement, double atSeconds);
};

} // namespace engine
