#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

// Main-thread only, like everything that touches scene objects. Slot 0 is never used, and its
// generation is one no handle has, so a zeroed or made-up handle for it is never alive.
struct ObjectRegistry {
    std::vector<std::uint32_t> Generations{~std::uint32_t{0}};
    std::vector<bool> Alive{false};
    std::vector<std::uint32_t> Free;

    void Publish() { Object::s_slots = {Generations.data(), static_cast<std::uint32_t>(Generations.size())}; }
};

Object::SlotView Object::s_slots;

namespace {

ObjectRegistry& TheRegistry() {
    static ObjectRegistry registry;
    return registry;
}

} // namespace

Object::Object() {
    ObjectRegistry& registry = TheRegistry();
    if (registry.Free.empty()) {
        m_slot = static_cast<std::uint32_t>(registry.Generations.size());
        registry.Generations.push_back(1);
        registry.Alive.push_back(false);
        registry.Publish();
    } else {
        m_slot = registry.Free.back();
        registry.Free.pop_back();
    }
    registry.Alive[m_slot] = true;
    m_generation = registry.Generations[m_slot];
}

Object::~Object() {
    ObjectRegistry& registry = TheRegistry();
    assert(m_slot < registry.Generations.size() && registry.Alive[m_slot] && "object destroyed twice");
    registry.Alive[m_slot] = false;
    ++registry.Generations[m_slot];
    registry.Free.push_back(m_slot);
}

} // namespace engine
