#pragma once

#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTypes.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Buffers given up by released slots, lent to the next slot that needs one, so a warm pool reuses them
// whichever slot the next punch, shake or curve lands in.
template <class T> class SpareBuffers {
public:
    void Reserve(std::size_t count) { m_spares.reserve(count); }
    void Keep(std::vector<T>& buffer) {
        if (buffer.capacity() > 0 && m_spares.size() < m_spares.capacity()) {
            buffer.clear();
            m_spares.push_back(std::move(buffer));
            buffer = std::vector<T>();
        }
    }
    void Lend(std::vector<T>& buffer) {
        if (buffer.capacity() == 0 && !m_spares.empty()) {
            buffer = std::move(m_spares.back());
            m_spares.pop_back();
        }
    }

private:
    std::vector<std::vector<T>> m_spares;
};

// Slot storage for one world's tweens. Slots live in fixed chunks, so they never move while tweens run and
// create others; released slots are reused, so a warm pool allocates nothing.
class TweenPool {
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // An active slot with a generation no handle has seen yet (unique across worlds, so a handle from an
    // earlier world never names a tween of this one). Grows the pool when every slot is taken.
    TweenSlot& Allocate();
    void Release(TweenSlot& slot);

    TweenSlot& operator[](std::uint32_t index) {
        assert(index < Capacity() && "tween slot index past the pool");
        return (*m_chunks[index / kChunkSlots])[index % kChunkSlots];
    }
    // The live slot the id names; nullptr once that tween has finished or been killed.
    TweenSlot* Find(TweenId id);
    // The outermost sequence holding the slot, or the slot itself.
    TweenSlot& RootOf(TweenSlot& slot);

    // Give the slot a path or curve buffer left by a released slot when it has none of its own.
    void LendPath(TweenSlot& slot) { m_paths.Lend(slot.Path); }
    void LendCurveKeys(TweenSlot& slot) { m_curveKeys.Lend(slot.Curve.Keys); }

    std::size_t Capacity() const { return m_chunks.size() * kChunkSlots; }
    std::size_t InUse() const { return Capacity() - m_free.size(); }

private:
    static constexpr std::uint32_t kChunkSlots = 256;
    using Chunk = std::array<TweenSlot, kChunkSlots>;

    void Grow();

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::vector<std::uint32_t> m_free; // taken from the back
    SpareBuffers<Vector3> m_paths;
    SpareBuffers<Keyframe> m_curveKeys;
};

} // namespace engine
