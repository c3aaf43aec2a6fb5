#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace engine {

// Base of everything a Ref can observe. Each live object owns a slot in a registry; a slot's
// generation changes when its object dies, which is how stale handles read as null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return m_slot; }
    std::uint32_t Generation() const { return m_generation; }

    // True while the object is alive; Refs also hold only live objects. Inline: every Ref read asks.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot < s_slots.Count && s_slots.Generations[slot] == generation;
    }

private:
    // Each slot's current generation, which moves on when its object dies, so a handle taken earlier
    // no longer matches. Kept by the registry in Object.cpp; main-thread only.
    struct SlotView {
        const std::uint32_t* Generations = nullptr;
        std::uint32_t Count = 0;
    };
    static SlotView s_slots;
    friend struct ObjectRegistry;

    std::uint32_t m_slot;
    std::uint32_t m_generation;
};

// Type-erased observer; Ref<T> adds the type.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) { Assign(object); }

    Object* GetObject() const {
        return m_object && Object::IsAlive(m_slot, m_generation) ? m_object : nullptr;
    }
    void Assign(Object* object) {
        m_object = object;
        m_slot = object ? object->Slot() : 0;
        m_generation = object ? object->Generation() : 0;
    }
    void Reset() { Assign(nullptr); }

private:
    Object* m_object = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

// A non-owning handle to a scene object or component that reads as null once it is destroyed.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    // Only for a handle known to be live: test it first where the object may have gone.
    T* operator->() const {
        assert(Get() && "dereferenced a Ref that is empty or whose object was destroyed");
        return Get();
    }
    T& operator*() const {
        assert(Get() && "dereferenced a Ref that is empty or whose object was destroyed");
        return *Get();
    }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
};

} // namespace engine
