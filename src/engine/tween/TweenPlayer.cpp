#include "engine/tween/TweenPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

namespace engine {
namespace {

// Loops are counted from 0 and never negative, so the low bit tells the odd ones.
bool IsBackward(const TweenSlot& slot, std::int64_t loop) {
    return slot.Loop == LoopType::Yoyo && (loop & 1) != 0;
}

// Whole loops in `playing` seconds (never negative, so truncation is the floor).
std::int64_t LoopsIn(const TweenSlot& slot, double playing) {
    return static_cast<std::int64_t>(playing * slot.PerSecond);
}

// The leading fields of a slot's state, laid out as they are there.
struct LeadingFields {
    std::uint32_t Parent;
    SlotState State;
    SlotKind Kind;
    bool Paused;
    bool Started;
};
static_assert(sizeof(LeadingFields) == sizeof(std::uint64_t));
static_assert(offsetof(TweenSlotState, Parent) == offsetof(LeadingFields, Parent) &&
              offsetof(TweenSlotState, State) == offsetof(LeadingFields, State) &&
              offsetof(TweenSlotState, Kind) == offsetof(LeadingFields, Kind) &&
              offsetof(TweenSlotState, Paused) == offsetof(LeadingFields, Paused) &&
              offsetof(TweenSlotState, Started) == offsetof(LeadingFields, Started));

// Active, started, not paused and not nested in a sequence: most tweeners, told by one comparison.
bool IsPlainlyRunningTweener(const TweenSlotState& slot) {
    constexpr auto kPlain = std::bit_cast<std::uint64_t>(
        LeadingFields{kNoSlot, SlotState::Active, SlotKind::Tweener, false, true});
    std::uint64_t leading = 0;
    std::memcpy(&leading, &slot, sizeof(leading));
    return leading == kPlain;
}

const char* KindName(const TweenSlot& slot) {
    switch (slot.Kind) {
    case SlotKind::Sequence:
        return "sequence";
    case SlotKind::Callback:
        return "sequence callback";
    case SlotKind::Tweener:
        break;
    }
    return "delayed call";
}

} // namespace

void TweenPlayer::Complete(TweenSlot& root) {
    if (root.Loops == kInfiniteLoops) {
        std::int64_t loop = LoopsIn(root, std::max(0.0, root.Elapsed - root.Delay));
        if (IsBackward(root, loop)) {
            ++loop;
        }
        root.SetLoops(static_cast<int>(loop + 1));
    }
    Advance(root, root.Span());
}

void TweenPlayer::Kill(TweenSlot& root) {
    if (root.State != SlotState::Active) {
        return;
    }
    // Everything reads dead before the first OnKill runs, whatever that callback asks.
    MarkKilled(root);
    ++m_deaths;
    RunKillCallbacks(root);
}

template <class Action> inline bool TweenPlayer::Guarded(TweenSlot& slot, const char* what, Action&& action) {
    try {
        if (!action()) {
            // The target is gone: the tween must never write to it again.
            Kill(m_pool.RootOf(slot));
        }
    } catch (const std::exception& e) {
        Fault(slot, what, e.what());
    } catch (...) {
        Fault(slot, what, "unknown exception");
    }
    return slot.State == SlotState::Active;
}

// Forced inline: it is on the path of every running tween every frame.
[[gnu::always_inline]] inline bool TweenPlayer::RenderValue(TweenSlot& slot, double t) {
    if (!slot.Plug) {
        return true;
    }
    const auto fraction = static_cast<float>(t);
    const float eased = slot.HasCurve ? slot.Curve.Evaluate(fraction) : ApplyEase(slot.EaseType, fraction);
    return Guarded(slot, "writing the value", [&] { return slot.Plug->Apply(eased); });
}

inline TweenPlayer::Playhead TweenPlayer::Locate(TweenSlot& slot, double playing) {
    const double duration = slot.Duration;
    // Usually still in the loop found last time, which spares the loop arithmetic and the completion test.
    if (!(playing >= slot.LoopStart && playing - slot.LoopStart < duration)) {
        if (duration <= 0.0 || (slot.Loops != kInfiniteLoops && playing >= duration * slot.Loops)) {
            const std::int64_t last = std::max(slot.Loops, 1) - 1;
            return {last, IsBackward(slot, last) ? 0.0 : duration, true};
        }
        slot.LoopIndex = LoopsIn(slot, playing);
        slot.LoopStart = static_cast<double>(slot.LoopIndex) * duration;
    }
    const double position = std::clamp(playing - slot.LoopStart, 0.0, duration);
    return {slot.LoopIndex, IsBackward(slot, slot.LoopIndex) ? duration - position : position, false};
}

// Most tweens on most frames: a started tweener moving on inside the loop it was in last time. Seek would
// come to the same value, OnUpdate and no completion, by way of every other case first.
inline bool TweenPlayer::PlayWithinLoop(TweenSlot& slot, double elapsed) {
    return slot.Started && slot.Kind == SlotKind::Tweener && PlayStartedWithinLoop(slot, elapsed);
}

inline bool TweenPlayer::PlayStartedWithinLoop(TweenSlot& slot, double elapsed) {
    const double playing = elapsed - slot.Delay;
    if (elapsed == slot.Elapsed || !(playing >= slot.LoopStart && playing - slot.LoopStart < slot.Duration)) {
        return false;
    }
    slot.Elapsed = elapsed;
    double position = playing - slot.LoopStart;
    if (IsBackward(slot, slot.LoopIndex)) {
        position = slot.Duration - position;
    }
    if (RenderValue(slot, position * slot.PerSecond) &&
        (!slot.HasOnUpdate || Call(slot, slot.OnUpdate, "OnUpdate"))) {
        slot.AtEnd = false;
    }
    return true;
}

void TweenPlayer::AdvanceRoots(const std::vector<TweenSlot*>& roots, std::size_t count, float scaledStep,
                               float realStep) {
    // By clock, converted once: the sum each tween makes with its elapsed time is the same.
    static_assert(static_cast<int>(UpdateClock::Scaled) == 0 && static_cast<int>(UpdateClock::Real) == 1);
    const double steps[] = {scaledStep, realStep};
    for (std::size_t i = 0; i < count; ++i) {
        TweenSlot& slot = *roots[i];
        const bool plain = IsPlainlyRunningTweener(slot) && !slot.HasLink;
        if (!plain && !ReadyToMove(slot)) {
            continue;
        }
        const double elapsed = slot.Elapsed + steps[static_cast<std::size_t>(slot.Clock)];
        if (!(plain ? PlayStartedWithinLoop(slot, elapsed) : PlayWithinLoop(slot, elapsed))) {
            Advance(slot, elapsed);
        }
    }
}

bool TweenPlayer::ReadyToMove(TweenSlot& slot) {
    if (slot.State != SlotState::Active || slot.IsNested()) {
        return false;
    }
    if (slot.HasLink && !slot.Link) {
        Kill(slot);
        return false;
    }
    return !slot.Paused;
}

bool TweenPlayer::Seek(TweenSlot& slot, double elapsed) {
    const double previous = slot.Elapsed;
    if (slot.Started && elapsed == previous) {
        return true;
    }
    if (!(slot.IsNested() && slot.HasLink && !slot.Link) && PlayWithinLoop(slot, elapsed)) {
        return slot.State == SlotState::Active;
    }
    slot.Elapsed = elapsed;
    if (slot.IsNested() && slot.HasLink && !slot.Link) {
        Kill(m_pool.RootOf(slot));
        return false;
    }
    if (slot.Kind == SlotKind::Callback) {
        // Runs when the timeline passes it going forward.
        return previous >= 0.0 || elapsed < 0.0 || Call(slot, slot.OnComplete, "callback");
    }
    const double playing = elapsed - slot.Delay;
    if (playing < 0.0) {
        const bool wasPlaying = slot.Started && previous - slot.Delay >= 0.0;
        return !wasPlaying || Rewind(slot);
    }
    if (!slot.Started) {
        slot.Started = true;
        if (!Call(slot, slot.OnStart, "OnStart") ||
            !Guarded(slot, "reading the start value", [&] { return !slot.Plug || slot.Plug->Capture(); })) {
            return false;
        }
    }
    const Playhead head = Locate(slot, playing);
    // A tween of no length is at its end as soon as it is reached.
    const bool alive = slot.Kind == SlotKind::Sequence
                           ? MoveSequence(slot, head)
                           : RenderValue(slot, slot.Duration > 0.0 ? head.Position * slot.PerSecond : 1.0);
    if (!alive || (slot.HasOnUpdate && !Call(slot, slot.OnUpdate, "OnUpdate"))) {
        return false;
    }
    const bool reachedEnd = head.Complete && !slot.AtEnd;
    slot.AtEnd = head.Complete;
    return !reachedEnd || Call(slot, slot.OnComplete, "OnComplete");
}

bool TweenPlayer::Rewind(TweenSlot& slot) {
    slot.AtEnd = false;
    if (slot.Kind == SlotKind::Sequence) {
        const bool alive = SweepTo(slot, kBeforeStart);
        slot.Timeline.HeadLoop = 0;
        return alive;
    }
    return RenderValue(slot, 0.0);
}

bool TweenPlayer::MoveSequence(TweenSlot& sequence, const Playhead& head) {
    if (head.Loop != sequence.Timeline.HeadLoop) {
        // Finish the loop under way, so its nested tweens reach their ends and callbacks; a restart then
        // rewinds them all before the new loop plays forward from the start.
        if (!SweepTo(sequence, IsBackward(sequence, sequence.Timeline.HeadLoop) ? 0.0 : sequence.Duration)) {
            return false;
        }
        if (sequence.Loop == LoopType::Restart && !SweepTo(sequence, kBeforeStart)) {
            return false;
        }
        sequence.Timeline.HeadLoop = head.Loop;
    }
    return SweepTo(sequence, head.Position);
}

bool TweenPlayer::SweepTo(TweenSlot& sequence, double position) {
    const bool forward = position >= sequence.Timeline.HeadPosition;
    sequence.Timeline.HeadPosition = position;
    // Forward, later tweens write last; backward, earlier ones do, so shared targets show the right value.
    std::uint32_t at = forward ? sequence.Timeline.FirstChild : sequence.Timeline.LastChild;
    while (at != kNoSlot) {
        TweenSlot& child = m_pool[at];
        if (!Seek(child, std::min(position - child.Timeline.Place, child.Span()))) {
            return false;
        }
        at = forward ? child.Timeline.NextSibling : child.Timeline.PreviousSibling;
    }
    return true;
}

bool TweenPlayer::Call(TweenSlot& slot, std::function<void()>& callback, const char* name) {
    if (!callback) {
        return slot.State == SlotState::Active;
    }
    return Guarded(slot, name, [&] {
        callback();
        return true;
    });
}

void TweenPlayer::Fault(TweenSlot& slot, const char* what, const char* message) {
    Log::Error("Tween '{}': {} failed: {}", Describe(slot), what, message);
    Kill(m_pool.RootOf(slot));
}

std::string TweenPlayer::Describe(TweenSlot& slot) {
    std::string text = slot.Plug ? slot.Plug->Describe() : KindName(slot);
    const TweenSlot& root = m_pool.RootOf(slot);
    if (root.HasLink && root.Link) {
        text += " linked to " + root.Link->Path();
    }
    return text;
}

void TweenPlayer::MarkKilled(TweenSlot& slot) {
    slot.State = SlotState::Killed;
    for (std::uint32_t at = slot.Timeline.FirstChild; at != kNoSlot; at = m_pool[at].Timeline.NextSibling) {
        MarkKilled(m_pool[at]);
    }
}

void TweenPlayer::RunKillCallbacks(TweenSlot& slot) {
    for (std::uint32_t at = slot.Timeline.FirstChild; at != kNoSlot; at = m_pool[at].Timeline.NextSibling) {
        RunKillCallbacks(m_pool[at]);
    }
    Call(slot, slot.OnKill, "OnKill");
}

} // namespace engine
