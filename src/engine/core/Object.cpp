#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct SlotEntry {
    std::uint32_t Generation = 1;
    bool Alive = false;
};

// Main-thread only, like everything that touches scene objects.
struct Registry {
    std::vector<SlotEntry> Slots{SlotEntry{}}; // slot 0 is never used, so a zeroed handle is null
    std::vector<std::uint32_t> Free;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    if (registry.Free.empty()) {
        m_slot = static_cast<std::uint32_t>(registry.Slots.size());
        registry.Slots.push_back({});
    } else {
        m_slot = registry.Free.back();
        registry.Free.pop_back();
    }
    SlotEntry& entry = registry.Slots[m_slot];
    entry.Alive = true;
    m_generation = entry.Generation;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    assert(m_slot < registry.Slots.size() && registry.Slots[m_slot].Alive && "object destroyed twice");
    SlotEntry& entry = registry.Slots[m_slot];
    entry.Alive = false;
    ++entry.Generation;
    registry.Free.push_back(m_slot);
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    const Registry& registry = TheRegistry();
    if (slot == 0 || slot >= registry.Slots.size()) {
        return false;
    }
    const SlotEntry& entry = registry.Slots[slot];
    return entry.Alive && entry.Generation == generation;
}

} // namespace engine
