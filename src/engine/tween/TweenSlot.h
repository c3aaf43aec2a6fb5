#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlug.h"
#include "engine/tween/TweenTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace engine {

enum class SlotState : std::uint8_t { Free, Active, Killed };

// Tweener: one value from its start to its end. Sequence: a timeline of nested tweens. Callback: an action a
// sequence runs when its timeline passes it.
enum class SlotKind : std::uint8_t { Tweener, Sequence, Callback };

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
// Elapsed time of a nested tween its sequence has not reached (or has rewound past).
inline constexpr double kBeforeStart = -1.0;

// What the frame update reads of every running tween; assigning a default one resets it for reuse.
struct TweenSlotState {
    // These four lead, side by side, so that the update tells a plainly running tweener by one comparison.
    std::uint32_t Parent = kNoSlot;
    SlotState State = SlotState::Free;
    SlotKind Kind = SlotKind::Tweener;
    bool Paused = false;
    bool Started = false; // OnStart has run and the start value was read
    UpdateClock Clock = UpdateClock::Scaled;
    LoopType Loop = LoopType::Restart;
    Ease EaseType = kDefaultEase;
    bool AtEnd = false; // complete; a nested tween leaves its end again when its sequence loops
    bool HasCurve = false;
    bool HasLink = false;
    bool HasOnUpdate = false; // spares the update a look at the callback's own storage
    int Loops = 1;            // or kInfiniteLoops; set through SetLoops
    // Set in single precision and kept widened, which spares the frame's update the conversions.
    double Delay = 0.0;     // seconds before the first loop
    double Duration = 0.0;  // seconds of one loop; set through SetDuration
    double PerSecond = 0.0; // 1 / Duration in single precision (0 for none), so the update never divides
    double Elapsed = 0.0;   // seconds since the start, delay included; negative: not reached by its sequence
    // The loop last found and where it starts (seconds after the delay), so the next small step forward
    // needs no loop arithmetic; infinity when unknown.
    double LoopStart = std::numeric_limits<double>::infinity();
    std::int64_t LoopIndex = 0;
    TweenPlug* Plug = nullptr; // in the slot's plug storage, or none for sequences and delayed calls
};

// Where a slot sits in its sequence and, for a sequence, its children; reset like the state.
struct TweenSlotTimeline {
    std::uint32_t FirstChild = kNoSlot; // children in the order they were added
    std::uint32_t LastChild = kNoSlot;
    std::uint32_t NextSibling = kNoSlot;
    std::uint32_t PreviousSibling = kNoSlot;
    double Place = 0.0;                 // where this nested tween starts in its sequence
    double LastPlace = 0.0;             // sequence: start of the latest tween added; Join puts the next there
    std::int64_t HeadLoop = 0;          // sequence: the loop its children were last brought to
    double HeadPosition = kBeforeStart; // ... and the position in it
};

// One tween's storage in the pool. The state and the start of the plug share the slot's first two cache
// lines, which is all a running tween touches per frame; the plug is built in place, so creating a tween
// allocates nothing once the pool is warm.
struct alignas(64) TweenSlot : TweenSlotState {
    static constexpr std::size_t kPlugBytes = 112;
    static constexpr std::size_t kPlugAlignment = 16;

    TweenSlot() = default;
    ~TweenSlot() { DestroyPlug(); }
    TweenSlot(const TweenSlot&) = delete;
    TweenSlot& operator=(const TweenSlot&) = delete;

    TweenId Id() const { return {Index, Generation}; }
    void SetDuration(float seconds) {
        Duration = seconds;
        PerSecond = seconds > 0.0f ? 1.0f / seconds : 0.0f;
        ForgetLoop();
    }
    void SetLoops(int loops) {
        Loops = loops;
        ForgetLoop();
    }
    void ForgetLoop() { LoopStart = std::numeric_limits<double>::infinity(); }
    bool IsNested() const { return Parent != kNoSlot; }
    // Delay plus every loop, in seconds; infinite for endless loops.
    double Span() const;
    double ElapsedFraction() const;
    // Back to a free slot, keeping the capacity of the curve and the path.
    void Reset();

    template <class P, class... Args> void EmplacePlug(Args&&... args) {
        static_assert(sizeof(P) <= kPlugBytes, "tween plug too large for the slot");
        static_assert(alignof(P) <= kPlugAlignment);
        DestroyPlug();
        Plug = ::new (static_cast<void*>(PlugStorage)) P(std::forward<Args>(args)...);
    }
    void DestroyPlug();

    alignas(kPlugAlignment) std::byte PlugStorage[kPlugBytes];
    TweenSlotTimeline Timeline;
    Ref<GameObject> Link; // when HasLink
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    std::function<void()> OnUpdate;
    std::function<void()> OnStart;
    std::function<void()> OnComplete; // also a Callback entry's action
    std::function<void()> OnKill;
    AnimationCurve Curve;      // the ease when HasCurve
    std::vector<Vector3> Path; // a punch's or shake's offsets
};

} // namespace engine
