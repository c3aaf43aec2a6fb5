#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

namespace engine {

template <class Signature> class Delegate;

// A handler made of an object and one of its member functions, or of a free function. Two delegates
// made separately for the same object and member compare equal, which is how an unsubscribe finds the
// entry its subscribe added. It owns nothing, never allocates and is cheap to copy.
template <class R, class... A> class Delegate<R(A...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(A...)) : m_thunk(&CallFunction) { StoreTarget(function); }

    template <class T> Delegate(T* object, R (T::*method)(A...)) : m_object(object) {
        m_thunk = &CallMethod<T, decltype(method)>;
        StoreTarget(method);
    }

    template <class T> Delegate(const T* object, R (T::*method)(A...) const) : m_object(object) {
        m_thunk = &CallMethod<const T, decltype(method)>;
        StoreTarget(method);
    }

    R operator()(A... args) const { return m_thunk(*this, std::forward<A>(args)...); }

    explicit operator bool() const { return m_thunk != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_object == b.m_object && a.m_thunk == b.m_thunk &&
               std::memcmp(a.m_target, b.m_target, sizeof(a.m_target)) == 0;
    }

private:
    using Thunk = R (*)(const Delegate&, A...);
    struct Probe {};
    // A member-function pointer is two words on the ABIs this game builds for.
    static constexpr std::size_t kTargetSize = sizeof(void(Probe::*)());

    template <class P> void StoreTarget(P target) {
        static_assert(sizeof(P) <= kTargetSize, "member-function pointer larger than expected");
        std::memcpy(m_target, &target, sizeof(P));
    }

    template <class P> P LoadTarget() const {
        P target;
        std::memcpy(&target, m_target, sizeof(P));
        return target;
    }

    static R CallFunction(const Delegate& self, A... args) {
        return self.LoadTarget<R (*)(A...)>()(std::forward<A>(args)...);
    }

    template <class T, class M> static R CallMethod(const Delegate& self, A... args) {
        T* object = static_cast<T*>(const_cast<void*>(self.m_object));
        return (object->*self.LoadTarget<M>())(std::forward<A>(args)...);
    }

    const void* m_object = nullptr;
    Thunk m_thunk = nullptr;
    alignas(void*) unsigned char m_target[kTargetSize] = {};
};

} // namespace engine
