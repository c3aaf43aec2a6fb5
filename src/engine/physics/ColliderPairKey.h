#pragma once

#include "engine/core/Object.h"

#include <compare>
#include <cstdint>

namespace engine {

// Names an unordered pair of live colliders (slot and generation of each), so a pair recorded
// earlier never matches colliders made later in the same slots.
struct ColliderPairKey {
    std::uint64_t Low = 0;
    std::uint64_t High = 0;

    auto operator<=>(const ColliderPairKey&) const = default;

    static ColliderPairKey Of(const Object& a, const Object& b) {
        auto id = [](const Object& o) { return std::uint64_t{o.Slot()} << 32 | o.Generation(); };
        return a.Slot() < b.Slot() ? ColliderPairKey{id(a), id(b)} : ColliderPairKey{id(b), id(a)};
    }
    bool Involves(const Object& o) const {
        const std::uint64_t id = std::uint64_t{o.Slot()} << 32 | o.Generation();
        return Low == id || High == id;
    }
};

} // namespace engine
