/*
 * Turns the contact points of each step into enter, stay and exit calls on components. Begin, then
 * Add for each point, then Deliver is the order for one step: Add groups points into pairs, and
 * Deliver merges duplicate pairs, compares them with the previous step's by key, and sends the
 * hooks. The current lists then become the previous ones. Hooks can destroy objects, so pairs hold
 * Refs that are checked again before use.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Pairs kept from one step to the next in a typical run; more only grow the lists once.
constexpr size_t kExpectedPairs = 256;

// Keeps an exception thrown by one hook from ending the delivery: it is logged with the
// component's name, and the remaining receivers still get their calls.
template <class Call> void Guarded(Component& component, const char* hookName, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("{}: {} failed: {}", component.DebugName(), hookName, e.what());
    } catch (...) {
        Log::Error("{}: {} failed", component.DebugName(), hookName);
    }
}

// Calls `call` on each active and enabled component of the receiver whose class has the hook (one of
// Component's k...Unused bits) while both the receiver and the other collider still exist; hooks may
// add, remove or destroy anything, so both are looked at again after every call.
template <class Call>
void ForEachReceiver(const Ref<GameObject>& receiver, const Ref<Collider>& other, std::uint8_t hook,
                     Call&& call) {
    GameObject* object = receiver.Get();
    Collider* collider = other.Get();
    // Goes by index and reads the size anew each time, since a hook may grow or shrink the list
    // and would invalidate an iterator.
    for (size_t i = 0; object && collider && i < object->Components().size(); ++i) {
        Component& component = *object->Components()[i];
        // The bit is checked first, so classes without this hook are passed over without looking
        // at their active state.
        if (component.MayUseContactHook(hook) && component.IsActiveAndEnabled()) {
            call(component, *collider);
            // Either may be gone after the call; a null here ends the loop before the list is
            // touched again.
            object = receiver.Get();
            collider = other.Get();
        }
    }
}

// The collider's own object and, when it differs, the object of the body it moves with.
std::array<Ref<GameObject>, 2> ReceiversOf(Collider& collider) {
    // With a collider on a child of the body's object, both objects hear about the contact. With
    // both on one object the second entry is null, which ForEachReceiver skips, so nothing is
    // called twice.
    GameObject& own = collider.GetGameObject();
    Rigidbody* body = collider.AttachedRigidbody();
    GameObject* bodyObject = body && &body->GetGameObject() != &own ? &body->GetGameObject() : nullptr;
    return {Ref<GameObject>(&own), Ref<GameObject>(bodyObject)};
}

void DescribeOther(Collider& other, Collision& collision) {
    collision.Collider = &other;
    collision.Rigidbody = other.AttachedRigidbody();
    collision.GameObject =
        collision.Rigidbody ? &collision.Rigidbody->GetGameObject() : &other.GetGameObject();
}

} // namespace

ContactTracker::ContactTracker() {
    m_current.reserve(kExpectedPairs);
    m_previous.reserve(kExpectedPairs);
    m_currentOrder.reserve(kExpectedPairs);
    m_previousOrder.reserve(kExpectedPairs);
}

void ContactTracker::Begin() {
    // Only this step's pairs are dropped; the previous ones are still needed to tell stay from
    // enter and to find exits.
    m_current.clear();
}

void ContactTracker::Add(const Contact& contact) {
    // Looks only at the last pair, which is enough while points of the same two colliders arrive
    // in a row. If they come back later, or with A and B swapped, a second pair is made and
    // SortAndMerge joins them. Both colliders must be non-null, as the key is read from them.
    if (m_current.empty() || m_current.back().A.Get() != contact.A || m_current.back().B.Get() != contact.B) {
        Pair& pair = m_current.emplace_back();
        pair.PairKey = ColliderPairKey::Of(*contact.A, *contact.B);
        pair.A = contact.A;
        pair.B = contact.B;
        pair.Trigger = contact.Trigger;
        pair.VelocityA = contact.VelocityA;
        pair.VelocityB = contact.VelocityB;
    }
    Pair& pair = m_current.back();
    // Summed before the limit is checked, so points that no longer fit in the list still count
    // towards the total impulse.
    pair.ImpulseOnA += contact.NormalOnA * contact.Impulse;
    if (pair.PointCount < static_cast<int>(pair.Points.size())) {
        pair.Points[static_cast<size_t>(pair.PointCount++)] = {contact.Point, contact.NormalOnA,
                                                               contact.Separation};
    }
}

// Sorts indices rather than the pairs themselves, which leaves m_current in gathering order for
// Deliver and gives FindPrevious a sorted list in the next step.
void ContactTracker::SortAndMerge() {
    m_currentOrder.resize(m_current.size());
    std::iota(m_currentOrder.begin(), m_currentOrder.end(), 0u);
    // Equal keys keep their gathering order; std::stable_sort would allocate a buffer every step.
    std::sort(m_currentOrder.begin(), m_currentOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const auto order = m_current[a].PairKey <=> m_current[b].PairKey;
        return order < 0 || (order == 0 && a < b);
    });
    for (size_t i = 1; i < m_currentOrder.size(); ++i) {
        Pair& first = m_current[m_currentOrder[i - 1]];
        Pair& later = m_current[m_currentOrder[i]];
        if (later.PairKey != first.PairKey) {
            continue;
        }
        // The key ignores order, so the duplicate may have its sides swapped, and its impulse and
        // normals then need the opposite sign. If the first pair has (0, 2, 0) on its A and a
        // swapped one has (0, -3, 0), the sum is (0, 5, 0).
        const bool flipped = later.A.Get() != first.A.Get();
        first.ImpulseOnA += flipped ? -later.ImpulseOnA : later.ImpulseOnA;
        for (int p = 0; p < later.PointCount && first.PointCount < static_cast<int>(first.Points.size());
             ++p) {
            Point point = later.Points[static_cast<size_t>(p)];
            point.NormalOnA = flipped ? -point.NormalOnA : point.NormalOnA;
            first.Points[static_cast<size_t>(first.PointCount++)] = point;
        }
        // The pair stays in the list, as removing it would shift the indices; Deliver skips it
        // both as a current and as a previous pair.
        later.Merged = true;
        // For indices 4, 7, 9 with equal keys the list becomes 4, 4, 4. It remains sorted, and a
        // later search lands on the pair that holds the merged data.
        m_currentOrder[i] = m_currentOrder[i - 1]; // later duplicates fold into the same first pair
    }
}

// Binary search, valid only while m_previousOrder is the sorted index list built for m_previous.
// The result points into that vector, so it must not be kept past the swap in Deliver.
ContactTracker::Pair* ContactTracker::FindPrevious(const ColliderPairKey& key) {
    auto it = std::lower_bound(
        m_previousOrder.begin(), m_previousOrder.end(), key,
        [this](std::uint32_t index, const ColliderPairKey& k) { return m_previous[index].PairKey < k; });
    if (it == m_previousOrder.end() || m_previous[*it].PairKey != key) {
        return nullptr;
    }
    return &m_previous[*it];
}

// Hooks run while these loops walk the pair lists, so Begin, Add and Deliver must not be called
// from inside a hook.
void ContactTracker::Deliver() {
    SortAndMerge();
    for (const Pair& pair : m_current) {
        if (pair.Merged) {
            continue;
        }
        Pair* previous = FindPrevious(pair.PairKey);
        if (previous) {
            // Marks the old pair as still touching, so the exit loop below leaves it alone.
            previous->Matched = true;
        }
        Dispatch(pair, previous ? Phase::Stay : Phase::Enter);
    }
    // What is left touched in the last step but not in this one. Exits are therefore sent after
    // all enters and stays.
    for (const Pair& pair : m_previous) {
        if (!pair.Matched && !pair.Merged) {
            Dispatch(pair, Phase::Exit);
        }
    }
    // Pairs and order are swapped together because the indices are only valid for their own list.
    // Swapping also lets both buffers keep their memory.
    std::swap(m_current, m_previous);
    std::swap(m_currentOrder, m_previousOrder);
    m_current.clear();
}

// Side A is told first. Whatever its hooks destroy is noticed before side B gets its turn, as each
// send checks the Refs itself.
void ContactTracker::Dispatch(const Pair& pair, Phase phase) {
    if (pair.Trigger) {
        SendTrigger(pair.A, pair.B, phase);
        SendTrigger(pair.B, pair.A, phase);
    } else {
        SendCollision(pair, true, phase);
        SendCollision(pair, false, phase);
    }
}

// Both colliders must be alive, since they are dereferenced unchecked; SendCollision tests this
// first.
void ContactTracker::FillCollision(const Pair& pair, bool sideA, Phase phase, Collision& collision) {
    Collider* self = (sideA ? pair.A : pair.B).Get();
    Collider* other = (sideA ? pair.B : pair.A).Get();
    const float sign = sideA ? 1.0f : -1.0f;
    DescribeOther(*other, collision);
    // Stored values are from A's side, and the sign turns them around for B. If A falls at (0, -5,
    // 0) onto a still B, A receives (0, 5, 0) and B receives (0, -5, 0).
    collision.RelativeVelocity = sign * (pair.VelocityB - pair.VelocityA);
    // On exit the pair is last step's record, so its impulse and points no longer apply and are
    // left out; the relative velocity still comes from that step.
    collision.Impulse = phase == Phase::Exit ? Vector3(0.0f) : sign * pair.ImpulseOnA;
    collision.ContactCount = phase == Phase::Exit ? 0 : pair.PointCount;
    for (int i = 0; i < collision.ContactCount; ++i) {
        const Point& point = pair.Points[static_cast<size_t>(i)];
        collision.Contacts[static_cast<size_t>(i)] = {point.Position, sign * point.NormalOnA,
                                                      point.Separation, self, other};
    }
}

// The bit must belong to the same hook that SendCollision calls for this phase, or ForEachReceiver
// would skip classes that do implement it.
std::uint8_t ContactTracker::CollisionHook(Phase phase) {
    switch (phase) {
    case Phase::Enter:
        return Component::kCollisionEnterUnused;
    case Phase::Stay:
        return Component::kCollisionStayUnused;
    case Phase::Exit:
        break;
    }
    return Component::kCollisionExitUnused;
}

std::uint8_t ContactTracker::TriggerHook(Phase phase) {
    switch (phase) {
    case Phase::Enter:
        return Component::kTriggerEnterUnused;
    case Phase::Stay:
        return Component::kTriggerStayUnused;
    case Phase::Exit:
        break;
    }
    return Component::kTriggerExitUnused;
}

void ContactTracker::SendCollision(const Pair& pair, bool sideA, Phase phase) {
    const Ref<Collider>& self = sideA ? pair.A : pair.B;
    const Ref<Collider>& other = sideA ? pair.B : pair.A;
    // A collider destroyed since the pair was recorded, even by a hook earlier in this delivery,
    // silences the pair for both sides, exits included.
    if (!self || !other) {
        return;
    }
    Collision collision;
    FillCollision(pair, sideA, phase, collision);
    // The receivers are chosen once, before any hook of this side runs, so a body changed by the
    // first object's hook does not alter who is called second.
    for (const Ref<GameObject>& receiver : ReceiversOf(*self.Get())) {
        ForEachReceiver(
            receiver, other, CollisionHook(phase), [&](Component& component, Collider& otherCollider) {
                DescribeOther(otherCollider, collision); // an earlier hook may have changed its body
                switch (phase) {
                case Phase::Enter:
                    Guarded(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
                    break;
                case Phase::Stay:
                    Guarded(component, "OnCollisionStay", [&] { component.OnCollisionStay(collision); });
                    break;
                case Phase::Exit:
                    Guarded(component, "OnCollisionExit", [&] { component.OnCollisionExit(collision); });
                    break;
                }
            });
    }
}

// Works like SendCollision, but the hooks receive only the other collider, so no Collision is
// filled.
void ContactTracker::SendTrigger(const Ref<Collider>& self, const Ref<Collider>& other, Phase phase) {
    if (!self || !other) {
        return;
    }
    for (const Ref<GameObject>& receiver : ReceiversOf(*self.Get())) {
        ForEachReceiver(
            receiver, other, TriggerHook(phase), [&](Component& component, Collider& otherCollider) {
                switch (phase) {
                case Phase::Enter:
                    Guarded(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(otherCollider); });
                    break;
                case Phase::Stay:
                    Guarded(component, "OnTriggerStay", [&] { component.OnTriggerStay(otherCollider); });
                    break;
                case Phase::Exit:
                    Guarded(component, "OnTriggerExit", [&] { component.OnTriggerExit(otherCollider); });
                    break;
                }
            });
    }
}

} // namespace engine
