/*
 * Hands out tween slots from a free list of indices and checks handles against them. Allocate
 * stamps the slot with a fresh generation, Find compares that with the handle's, and Release
 * clears the slot and puts its index back on the list, to be reused first.
 */
#include "engine/tween/TweenPool.h"

#include <cassert>

namespace engine {
namespace {

std::uint32_t g_lastGeneration = 0;

std::uint32_t NextGeneration() {
    if (++g_lastGeneration == 0) {
        g_lastGeneration = 1; // 0 is the null handle
    }
    return g_lastGeneration;
}

} // namespace

TweenSlot& TweenPool::Allocate() {
    if (m_free.empty()) {
        Grow();
    }
    TweenSlot& slot = (*this)[m_free.back()];
    m_free.pop_back();
    assert(slot.State == SlotState::Free);
    slot.State = SlotState::Active;
    slot.Generation = NextGeneration();
    return slot;
}

void TweenPool::Release(TweenSlot& slot) {
    m_paths.Keep(slot.Path);
    m_curveKeys.Keep(slot.Curve.Keys);
    slot.Reset();
    m_free.push_back(slot.Index);
}

TweenSlot* TweenPool::Find(TweenId id) {
    if (id.Generation == 0 || id.Index >= Capacity()) {
        return nullptr;
    }
    TweenSlot& slot = (*this)[id.Index];
    // A killed slot fails the state test at once, before its storage is released.
    return slot.Generation == id.Generation && slot.State == SlotState::Active ? &slot : nullptr;
}

TweenSlot& TweenPool::RootOf(TweenSlot& slot) {
    TweenSlot* at = &slot;
    while (at->IsNested()) {
        at = &(*this)[at->Parent];
    }
    return *at;
}

void TweenPool::Grow() {
    const auto first = static_cast<std::uint32_t>(Capacity());
    auto chunk = std::make_unique<Chunk>();
    for (std::uint32_t i = 0; i < kChunkSlots; ++i) {
        (*chunk)[i].Index = first + i;
    }
    m_chunks.push_back(std::move(chunk));
    // Room for every index now, so Release never has to allocate here.
    m_free.reserve(Capacity());
    m_paths.Reserve(Capacity());
    m_curveKeys.Reserve(Capacity());
    // Lowest index on top, so a fresh pool hands out slots in memory order.
    for (std::uint32_t i = kChunkSlots; i > 0; --i) {
        // The second chunk has first = 256 and pushes 511 down to 256, so 256 goes out next.
        m_free.push_back(first + i - 1);
    }
}

} // namespace engine
