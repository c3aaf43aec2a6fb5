/*
 * Helpers for angles, projection, stepping, interpolation and damping, written as free functions
 * without shared state. Both SmoothDamp overloads run the Spring template, which picks the scalar
 * or vector ClampChange and PassedTarget by overload. The caller's velocity is what carries the
 * motion from one call to the next.
 */
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Smallest positive float, scaled so values that differ only by denormal noise still compare equal.
constexpr float kApproximatelyFloor = std::numeric_limits<float>::denorm_min() * 8.0f;

float ClampChange(float change, float maxChange) {
    return Clamp(change, -maxChange, maxChange);
}
// Limits the length and not each component, so the direction of the change is kept.
Vector3 ClampChange(Vector3 change, float maxChange) {
    return ClampMagnitude(change, maxChange);
}

// Compares the side target lies on with the side output lies on: going from 0 to 10, an output of
// 10.2 has passed and 9.8 has not.
bool PassedTarget(float start, float target, float output) {
    return (target - start > 0.0f) == (output > target);
}
// Positive once output is beyond the plane through target at right angles to the path; sideways
// drift alone does not count.
bool PassedTarget(Vector3 start, Vector3 target, Vector3 output) {
    return glm::dot(target - start, output - target) > 0.0f;
}

// The critically damped spring of Game Programming Gems 4 (1.10), exp(-x) taken as its rational
// approximation; the target is moved in so the change never exceeds maxSpeed * smoothTime.
template <typename T>
T Spring(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps omega finite for a zero smoothTime, and keeps an infinite maxSpeed from
    // being multiplied by zero below.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 1 and deltaTime 0.5, x is 1 and decay is 1 / 2.715, about 0.368, close to
    // exp(-1).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = ClampChange(current - target, maxSpeed * smoothTime);
    const T shiftedTarget = current - change;
    // Needs the old velocity, so it comes before the update.
    const T temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const T output = shiftedTarget + (change + temp) * decay;
    // Tested against the real target, not the shifted one. Clearing velocity stops the spring from
    // carrying on past it in the next call.
    if (PassedTarget(current, target, output)) {
        velocity = T(0.0f);
        return target;
    }
    return output;
}

} // namespace

float Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate near 0 and 180 degrees and needs no normalising.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float lengthSquared = glm::dot(onNormal, onNormal);
    // The epsilon is squared to match the squared length. Dividing by that squared length lets
    // onNormal have any other length.
    if (lengthSquared < kDirectionEpsilon * kDirectionEpsilon) {
        return Vector3{0.0f};
    }
    return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    return v - Project(v, normal);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test prevents a division by zero when maxDelta is negative.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta * (maxDelta / distance);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

float Clamp(float value, float min, float max) {
    // The upper bound is applied last, so max wins if min is greater.
    return std::min(std::max(value, min), max);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // For t = -30 and length 360, floor gives -1 and the result is 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float DeltaAngle(float a, float b) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    const float delta = Repeat(b - a, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float lengthSquared = glm::dot(v, v);
    // A zero vector always returns here, so the division below never sees a zero length.
    if (lengthSquared <= maxLength * maxLength) {
        return v;
    }
    return v * (maxLength / std::sqrt(lengthSquared));
}

Vector3 Normalized(Vector3 v) {
    const float length = glm::length(v);
    return length < kDirectionEpsilon ? Vector3{0.0f} : v / length;
}

float Magnitude(Vector3 v) {
    return glm::length(v);
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(b - a);
}

bool Approximately(float a, float b) {
    // For two zeros the relative limit is 0 and the strict comparison would fail; the floor makes
    // them equal.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kApproximatelyFloor);
}

} // namespace engine
