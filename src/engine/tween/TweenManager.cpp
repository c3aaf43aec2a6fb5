/*
 * Keeps one world's tweens running: it registers Update for the tween phase while it exists, takes
 * slots from the pool and lists those created to play on their own in m_roots. Each Update first
 * releases the storage of tweens that died since the last release, then has the player advance the
 * list. Killing only marks slots, so their storage stays in place until that release.
 */
#include "engine/tween/TweenManager.h"

#include <stdexcept>

namespace engine {

TweenManager::TweenManager(World& world) : m_world(world) {
    world.AddFrameHandler(FramePhase::Tweens, {this, &TweenManager::Update});
}

TweenManager::~TweenManager() {
    m_world.RemoveFrameHandler(FramePhase::Tweens, {this, &TweenManager::Update});
}

TweenManager& TweenManager::Current() {
    return World::Current().Service<TweenManager>();
}

TweenManager* TweenManager::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<TweenManager>() : nullptr;
}

TweenSlot* TweenManager::ResolveCurrent(TweenId id) {
    TweenManager* manager = Find();
    return manager ? manager->Resolve(id) : nullptr;
}

TweenSlot& TweenManager::Create(SlotKind kind, float seconds) {
    // Written as a negated comparison so that NaN is rejected along with negative lengths; zero
    // passes.
    if (!(seconds >= 0.0f)) {
        throw std::invalid_argument("tween duration must not be negative");
    }
    TweenSlot& slot = CreateEntry(kind);
    slot.SetDuration(seconds);
    if (m_roots.capacity() < m_pool.Capacity()) {
        m_roots.reserve(m_pool.Capacity());
    }
    m_roots.push_back(&slot);
    return slot;
}

TweenSlot& TweenManager::CreateEntry(SlotKind kind) {
    TweenSlot& slot = m_pool.Allocate();
    slot.Kind = kind;
    return slot;
}

void TweenManager::Kill(TweenSlot& root, bool complete) {
    if (complete) {
        m_player.Complete(root);
    } else {
        m_player.Kill(root);
    }
}

std::size_t TweenManager::RunningCount() {
    std::size_t count = 0;
    for (const TweenSlot* slot : m_roots) {
        count += slot->State == SlotState::Active && !slot->IsNested() ? 1 : 0;
    }
    return count;
}

void TweenManager::Update() {
    // Comes before the advance, so no slot is freed while the player is still walking it or
    // running its callbacks.
    if (m_player.Deaths() != m_deathsReleased) {
        m_deathsReleased = m_player.Deaths();
        ReleaseFinished();
    }
    const Clock& clock = m_world.GetClock();
    m_player.AdvanceRoots(m_roots, m_roots.size(), clock.DeltaTime, clock.UnscaledDeltaTime);
}

void TweenManager::ReleaseFinished() {
    std::size_t kept = 0;
    for (TweenSlot* slot : m_roots) {
        // A child listed after its sequence was already reset by ReleaseTree, parent included, so
        // only its Free state gives it away.
        if (slot->IsNested() || slot->State == SlotState::Free) {
            continue; // its sequence owns it now, or it went with its sequence's tree
        }
        if (slot->State == SlotState::Killed) {
            ReleaseTree(*slot);
        } else {
            m_roots[kept++] = slot;
        }
    }
    m_roots.resize(kept);
}

void TweenManager::ReleaseTree(TweenSlot& slot) {
    for (std::uint32_t at = slot.Timeline.FirstChild; at != kNoSlot;) {
        TweenSlot& child = m_pool[at];
        // Read first, because releasing the child resets its sibling links.
        at = child.Timeline.NextSibling;
        ReleaseTree(child);
    }
    m_pool.Release(slot);
}

} // namespace engine
