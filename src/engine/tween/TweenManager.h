#pragma once

#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A world's tweens: their pool and their update in the frame's tween phase, where each running tween
// advances by its own clock's step (the scaled frame step, or the real one, which keeps going at time
// scale 0). Tweens created during the update start with the next one.
class TweenManager : public WorldService {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current world's manager, created on first use; throws std::logic_error when no world runs.
    static TweenManager& Current();
    // The current world's manager if it has one yet.
    static TweenManager* Find();

    // A new tween playing on its own from the next update; a negative length throws std::invalid_argument.
    TweenSlot& Create(SlotKind kind, float seconds);
    // A slot that only lives inside a sequence (a callback entry); the caller nests it at once.
    TweenSlot& CreateEntry(SlotKind kind);

    TweenSlot* Resolve(TweenId id) { return m_pool.Find(id); }
    // The live slot of the current world that the id names, if any.
    static TweenSlot* ResolveCurrent(TweenId id);
    TweenPool& Pool() { return m_pool; }
    void Kill(TweenSlot& root, bool complete);

    // Tweens playing on their own (not nested), finished ones not counted.
    std::size_t RunningCount();
    std::size_t PoolCapacity() const { return m_pool.Capacity(); }

private:
    void Update();
    // Frees the storage of tweens that died and drops the entries of roots that were nested since.
    void ReleaseFinished();
    void ReleaseTree(TweenSlot& slot);

    World& m_world;
    TweenPool m_pool;
    TweenPlayer m_player{m_pool};
    std::uint64_t m_deathsReleased = 0;
    std::vector<TweenSlot*> m_roots; // in creation order (slots never move); capacity follows the pool
};

} // namespace engine
