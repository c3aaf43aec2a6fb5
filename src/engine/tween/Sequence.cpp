/*
 * Builds a timeline by linking tween slots as children of a sequence's slot. Each adder gets the
 * sequence through OpenSequence, which also refuses one that may no longer change. Tweens are then
 * checked by RequireNestable, given a start time and linked by Nest, which also stretches the
 * sequence. A callback gets an entry slot of its own, while an interval only adds length.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The sequence to build, or nullptr for a dead handle (which ignores what it is given).
TweenSlot* OpenSequence(TweenManager* manager, TweenId id) {
    TweenSlot* sequence = manager ? manager->Resolve(id) : nullptr;
    if (!sequence) {
        return nullptr;
    }
    if (sequence->Started) {
        throw std::logic_error("cannot add to a tween sequence that has already started");
    }
    if (sequence->IsNested()) {
        throw std::logic_error("cannot add to a tween sequence nested in another; fill it before nesting it");
    }
    return sequence;
}

// The null test has to come first because the others read the slot. A dead child throws, whereas a
// dead sequence is ignored by OpenSequence.
void RequireNestable(const TweenSlot& sequence, const TweenSlot* tween) {
    if (!tween) {
        throw std::invalid_argument("cannot add a finished or killed tween to a sequence");
    }
    if (tween == &sequence) {
        throw std::logic_error("cannot add a tween sequence to itself");
    }
    if (tween->IsNested()) {
        throw std::logic_error("the tween is already in a sequence");
    }
    if (tween->Started) {
        throw std::logic_error("cannot add a tween that has already started to a sequence");
    }
    if (tween->Loops == kInfiniteLoops) {
        throw std::invalid_argument("a tween with endless loops cannot be nested in a sequence");
    }
}

void RequireTime(double seconds, const char* what) {
    if (!(seconds >= 0.0)) {
        throw std::invalid_argument(std::string("tween sequence ") + what + " must not be negative");
    }
}

// Adds the child at the tail of a doubly linked sibling list held as slot indices. The list is in
// the order of adding, not of time: a tween inserted at 0 after others still comes last. The
// child's links are overwritten, so it must not be in another sequence.
void Nest(TweenPool& pool, TweenSlot& sequence, TweenSlot& child, double place) {
    child.Parent = sequence.Index;
    child.Timeline.Place = place;
    child.Elapsed = kBeforeStart;
    child.Timeline.PreviousSibling = sequence.Timeline.LastChild;
    if (sequence.Timeline.LastChild != kNoSlot) {
        pool[sequence.Timeline.LastChild].Timeline.NextSibling = child.Index;
    } else {
        sequence.Timeline.FirstChild = child.Index;
    }
    sequence.Timeline.LastChild = child.Index;
    // The length only grows: in a 5 s sequence a child with a span of 1 s leaves it at 5 when
    // placed at 2, and makes it 5.5 when placed at 4.5.
    sequence.SetDuration(static_cast<float>(std::max<double>(sequence.Duration, place + child.Span())));
}

} // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    return Add(tween, Placement::End, 0.0);
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    return Add(tween, Placement::WithLast, 0.0);
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    // Checked before the handle is resolved, so a negative or NaN time throws even when the
    // sequence is dead.
    RequireTime(atSeconds, "insertion time");
    return Add(tween, Placement::At, atSeconds);
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    TweenManager* manager = TweenManager::Find();
    if (TweenSlot* sequence = OpenSequence(manager, m_id)) {
        TweenSlot& entry = manager->CreateEntry(SlotKind::Callback);
        entry.OnComplete = std::move(action);
        // LastPlace is left alone, so a Join after a callback still starts with the last tween,
        // not at the callback.
        Nest(manager->Pool(), *sequence, entry, sequence->Duration);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireTime(seconds, "interval");
    if (TweenSlot* sequence = OpenSequence(TweenManager::Find(), m_id)) {
        // Moves the end without adding a child, so the next Append starts after the gap; LastPlace
        // stays as it was.
        sequence->SetDuration(static_cast<float>(sequence->Duration) + seconds);
    }
    return *this;
}

Sequence& Sequence::Add(const TweenHandle& tween, Placement placement, double atSeconds) {
    TweenManager* manager = TweenManager::Find();
    TweenSlot* sequence = OpenSequence(manager, m_id);
    if (!sequence) {
        return *this;
    }
    TweenSlot* child = manager->Resolve(tween.Id());
    RequireNestable(*sequence, child);
    // Read before Nest changes the duration. Appending tweens of 2 s and 1 s places them at 0 and
    // 2, and a Join then lands at 2. An Insert at 0.5 becomes the last place as well, so a Join
    // after it starts at 0.5.
    const double place = placement == Placement::End        ? sequence->Duration
                         : placement == Placement::WithLast ? sequence->Timeline.LastPlace
                                                            : atSeconds;
    Nest(manager->Pool(), *sequence, *child, place);
    sequence->Timeline.LastPlace = place;
    return *this;
}

} // namespace engine
