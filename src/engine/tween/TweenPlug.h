#pragma once

#include "engine/math/Rotation.h"
#include "engine/math/Types.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// What a tween drives: reads the start of the motion once and writes each value along the way. Plugs live
// in the tween's pooled slot; accessors report false when their target is gone, which kills the tween.
class TweenPlug {
public:
    virtual ~TweenPlug() = default;

    // Reads the start value, on the tween's first update after its delay.
    virtual bool Capture() = 0;
    // Writes the value `fraction` of the way; overshooting eases take fractions beyond [0, 1].
    virtual bool Apply(float fraction) = 0;
    // What is driven, for log lines.
    virtual std::string Describe() const = 0;
};

template <class T> T InterpolateValue(const T& from, const T& to, float fraction) {
    return from + (to - from) * fraction;
}

inline Color InterpolateValue(Color from, Color to, float fraction) {
    return {from.r + (to.r - from.r) * fraction, from.g + (to.g - from.g) * fraction,
            from.b + (to.b - from.b) * fraction, from.a + (to.a - from.a) * fraction};
}

// Rotations turn the shortest way.
inline Quaternion InterpolateValue(Quaternion from, Quaternion to, float fraction) {
    return SlerpUnclamped(from, to, fraction);
}

inline void RequireAccessors(bool present) {
    if (!present) {
        throw std::invalid_argument("a tween needs both a getter and a setter");
    }
}

// A value reached through caller-supplied callables (lambdas, function objects or std::function); whoever
// owns the value links the tween to its object. Kept as their own types, a frame's write is a direct call.
template <class T, class Getter, class Setter> class CallableAccess {
public:
    CallableAccess(Getter getter, Setter setter, const char* what)
        : m_setter(std::move(setter)), m_getter(std::move(getter)), m_what(what) {}

    bool Get(T& value) const {
        value = m_getter();
        return true;
    }
    bool Set(T value) const {
        m_setter(value);
        return true;
    }
    std::string Describe() const { return m_what; }

private:
    // Mutable: a caller's callable may keep state of its own between calls.
    mutable Setter m_setter; // first: the one called every frame
    mutable Getter m_getter;
    const char* m_what;
};

template <class T> using FunctionAccess = CallableAccess<T, std::function<T()>, std::function<void(T)>>;

// What log lines call a value of each type a tween can drive; other types are not tweened.
template <class T> constexpr const char* ValueName() = delete;
template <> constexpr const char* ValueName<float>() {
    return "float value";
}
template <> constexpr const char* ValueName<Vector2>() {
    return "Vector2 value";
}
template <> constexpr const char* ValueName<Vector3>() {
    return "Vector3 value";
}
template <> constexpr const char* ValueName<Vector4>() {
    return "Vector4 value";
}
template <> constexpr const char* ValueName<Color>() {
    return "colour value";
}
template <> constexpr const char* ValueName<Quaternion>() {
    return "rotation value";
}

template <class T>
concept TweenableValue = requires {
    ValueName<T>();
};

// From the value found at the start to a fixed end value.
template <class T, class Access> class ValuePlug final : public TweenPlug {
public:
    ValuePlug(Access access, T end) : m_end(end), m_access(std::move(access)) {}

    bool Capture() override { return m_access.Get(m_start); }
    bool Apply(float fraction) override { return m_access.Set(InterpolateValue(m_start, m_end, fraction)); }
    std::string Describe() const override { return m_access.Describe(); }

private:
    // The values first: with the accessor's setter they fit the slot's second cache line.
    T m_start{};
    T m_end;
    Access m_access;
};

} // namespace engine
