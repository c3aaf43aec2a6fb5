#pragma once

#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSlot.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Moves tweens along their timelines, runs their callbacks and kills them. Every call into game code runs
// behind a fault boundary: whatever throws is logged naming the tween, that tween (with its whole sequence)
// dies, and the caller goes on with the others.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : m_pool(pool) {}

    // The frame's update: each running tween of roots[0, count) not nested in a sequence moves on by its
    // clock's step, and one whose linked object is gone dies. Indexed, not iterated: tweens created meanwhile
    // may grow the list.
    void AdvanceRoots(const std::vector<TweenSlot*>& roots, std::size_t count, float scaledStep,
                      float realStep);
    // Moves a root tween to `elapsed` seconds since its start and kills it once it is complete.
    void Advance(TweenSlot& root, double elapsed) {
        if (Seek(root, elapsed) && root.AtEnd) {
            Kill(root);
        }
    }
    // Jumps to the end values (for endless loops, those of the next forward end), runs OnComplete, then
    // kills.
    void Complete(TweenSlot& root);
    // Marks the tween and all nested in it dead, then runs their OnKill callbacks, innermost first.
    void Kill(TweenSlot& root);
    // Tweens killed so far; the manager frees storage only when it changed.
    std::uint64_t Deaths() const { return m_deaths; }

private:
    struct Playhead {
        std::int64_t Loop = 0;
        double Position = 0.0; // seconds along the loop's timeline (a yoyo's way back counts down)
        bool Complete = false;
    };

    // A root tween of its own that is not paused; one whose linked object is gone dies here instead.
    bool ReadyToMove(TweenSlot& slot);
    // Each returns false once the tween has died on the way.
    bool Seek(TweenSlot& slot, double elapsed);
    // False, having done nothing, unless the tween is in the common case it handles.
    bool PlayWithinLoop(TweenSlot& slot, double elapsed);
    // The same for a tweener known to be started.
    bool PlayStartedWithinLoop(TweenSlot& slot, double elapsed);
    bool Rewind(TweenSlot& slot);
    // Writes the value at time fraction t of the loop, before easing.
    bool RenderValue(TweenSlot& slot, double t);
    bool MoveSequence(TweenSlot& sequence, const Playhead& head);
    bool SweepTo(TweenSlot& sequence, double position);

    Playhead Locate(TweenSlot& slot, double playing);
    bool Call(TweenSlot& slot, std::function<void()>& callback, const char* name);
    template <class Action> bool Guarded(TweenSlot& slot, const char* what, Action&& action);
    void Fault(TweenSlot& slot, const char* what, const char* message);
    std::string Describe(TweenSlot& slot);
    void MarkKilled(TweenSlot& slot);
    void RunKillCallbacks(TweenSlot& slot);

    TweenPool& m_pool;
    std::uint64_t m_deaths = 0;
};

} // namespace engine
