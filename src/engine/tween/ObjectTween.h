#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPlug.h"

#include <string>
#include <type_traits>

namespace engine {

// A value of a scene object reached through plain functions, for services that add their own tween helpers
// (widgets, sprites, lights). The accessor holds a Ref, so once the object is destroyed the tween dies
// without touching it again.
template <class T, class V> class ObjectAccess {
public:
    using Getter = V (*)(const T&);
    using Setter = void (*)(T&, V);

    ObjectAccess(T& target, Getter getter, Setter setter)
        : m_target(&target), m_getter(getter), m_setter(setter) {}

    bool Get(V& value) const {
        if (!m_target) {
            return false;
        }
        value = m_getter(*m_target);
        return true;
    }
    bool Set(V value) const {
        if (!m_target) {
            return false;
        }
        m_setter(*m_target, value);
        return true;
    }
    std::string Describe() const {
        if constexpr (requires(T & t) { t.GetGameObject().Path(); }) {
            if (m_target) {
                return "value of " + m_target->GetGameObject().Path();
            }
        }
        return "object value";
    }

private:
    Ref<T> m_target;
    Getter m_getter;
    Setter m_setter;
};

// Tweens target's value to `end`, reading and writing it through the functions (capture-free lambdas do).
// Unlike getter and setter closures with more than 16 bytes of capture, this allocates nothing.
template <class T, class V>
Tween TweenObject(T& target, std::type_identity_t<V (*)(const T&)> getter,
                  std::type_identity_t<void (*)(T&, V)> setter, V end, float seconds) {
    RequireAccessors(getter && setter);
    TweenSlot& slot = TweenManager::Current().Create(SlotKind::Tweener, seconds);
    slot.EmplacePlug<ValuePlug<V, ObjectAccess<T, V>>>(ObjectAccess<T, V>(target, getter, setter), end);
    return Tween(slot.Id());
}

} // namespace engine
