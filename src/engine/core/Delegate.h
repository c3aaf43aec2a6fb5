#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// Where a non-virtual member function may be called straight through a plain function pointer that
// takes the object first: the Itanium member-pointer layout with the System V x86-64 calling convention,
// which passes `this` as an ordinary first argument (after any hidden result pointer, as for free
// functions).
#if defined(__x86_64__) && !defined(_WIN32)
#define HEATRUN_DELEGATE_DIRECT_CALLS 1
#else
#define HEATRUN_DELEGATE_DIRECT_CALLS 0
#endif

namespace engine {

template <class Signature> class Delegate;

// A handler made of an object and one of its member functions, or of a free function. Two delegates
// made separately for the same object and member compare equal, which is how an unsubscribe finds the
// entry its subscribe added. It owns nothing, never allocates and is cheap to copy.
//
// A raise calls every handler of a list, so a call costs one indirect call where the platform allows:
// a non-virtual member is resolved to its code and adjusted object when the delegate is made. Virtual
// members and free functions go through a small forwarding function, so a virtual one still reaches
// the override of the object's type at the time of the call.
template <class R, class... A> class Delegate<R(A...)> {
public:
    Delegate() = default;

    Delegate(R (*function)(A...)) : m_receiver(this), m_invoke(&CallFunction) { StoreTarget(function); }

    template <class T> Delegate(T* object, R (T::*method)(A...)) : m_object(object), m_receiver(this) {
        m_invoke = &CallMethod<T, decltype(method)>;
        StoreTarget(method);
        ResolveDirectCall(object);
    }

    template <class T>
    Delegate(const T* object, R (T::*method)(A...) const) : m_object(object), m_receiver(this) {
        m_invoke = &CallMethod<const T, decltype(method)>;
        StoreTarget(method);
        ResolveDirectCall(object);
    }

    // A forwarding function receives the delegate itself, so a copy points at its own copy.
    Delegate(const Delegate& other) { *this = other; }
    Delegate& operator=(const Delegate& other) {
        if (this == &other) {
            return *this;
        }
        m_object = other.m_object;
        m_receiver = other.m_receiver == &other ? this : other.m_receiver;
        m_invoke = other.m_invoke;
        std::memcpy(m_target, other.m_target, sizeof(m_target));
        return *this;
    }
    ~Delegate() = default;

    R operator()(A... args) const { return m_invoke(m_receiver, std::forward<A>(args)...); }

    explicit operator bool() const { return m_invoke != nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.m_object == b.m_object && a.m_invoke == b.m_invoke &&
               std::memcmp(a.m_target, b.m_target, sizeof(a.m_target)) == 0;
    }

private:
    using Invoke = R (*)(const void*, A...);
    struct Probe {};
    // A member-function pointer is two words on the ABIs this game builds for.
    static constexpr std::size_t kTargetSize = sizeof(void(Probe::*)());
    // The Itanium layout: the code address (odd for virtual: one plus the offset into the virtual
    // table) and the adjustment to the object.
    struct MemberPointer {
        std::uintptr_t Code;
        std::ptrdiff_t Adjustment;
    };

    template <class P> void StoreTarget(P target) {
        static_assert(sizeof(P) <= kTargetSize, "member-function pointer larger than expected");
        std::memcpy(m_target, &target, sizeof(P));
    }

    template <class P> P LoadTarget() const {
        P target;
        std::memcpy(&target, m_target, sizeof(P));
        return target;
    }

    void ResolveDirectCall(const void* object) {
        if constexpr (HEATRUN_DELEGATE_DIRECT_CALLS != 0) {
            static_assert(sizeof(MemberPointer) == kTargetSize);
            const MemberPointer member = LoadTarget<MemberPointer>();
            if (object != nullptr && (member.Code & 1u) == 0) {
                m_invoke = reinterpret_cast<Invoke>(member.Code);
                m_receiver = static_cast<const unsigned char*>(object) + member.Adjustment;
            }
        }
    }

    static const Delegate& Self(const void* self) { return *static_cast<const Delegate*>(self); }

    static R CallFunction(const void* self, A... args) {
        return Self(self).template LoadTarget<R (*)(A...)>()(std::forward<A>(args)...);
    }

    template <class T, class M> static R CallMethod(const void* self, A... args) {
        const Delegate& delegate = Self(self);
        T* object = static_cast<T*>(const_cast<void*>(delegate.m_object));
        return (object->*delegate.template LoadTarget<M>())(std::forward<A>(args)...);
    }

    const void* m_object = nullptr;
    const void* m_receiver = nullptr; // what m_invoke takes first: the adjusted object, or this delegate
    Invoke m_invoke = nullptr;
    alignas(void*) unsigned char m_target[kTargetSize] = {};
};

} // namespace engine
