#include "engine/math/Rotation.h"

#include "engine/math/VectorMath.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;
constexpr double kRadToDegD = 180.0 / 3.14159265358979323846;

// Below this cos(pitch) the yaw and roll axes coincide and only their combination is defined.
constexpr double kGimbalLockCos = 1e-5;

glm::dquat AxisTurn(double degrees, glm::dvec3 unitAxis) {
    const double half = degrees * kDegToRadD * 0.5;
    const glm::dvec3 v = unitAxis * std::sin(half);
    return glm::dquat(std::cos(half), v.x, v.y, v.z);
}

float WrapDegrees(double degrees) {
    const auto wrapped = static_cast<float>(degrees - 360.0 * std::floor(degrees / 360.0));
    // A tiny negative angle wraps to a value that rounds up to 360 in float.
    return wrapped >= 360.0f || wrapped == 0.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion Euler(Vector3 degrees) {
    const glm::dquat pitch = AxisTurn(degrees.x, {1.0, 0.0, 0.0});
    const glm::dquat yaw = AxisTurn(degrees.y, {0.0, 1.0, 0.0});
    const glm::dquat roll = AxisTurn(degrees.z, {0.0, 0.0, 1.0});
    return Quaternion(yaw * pitch * roll);
}

Vector3 EulerAngles(Quaternion q) {
    // For R = Ry(yaw) Rx(pitch) Rz(roll): R12 = -sin(pitch), (R02, R22) ~ (sin, cos)(yaw) and
    // (R10, R11) ~ (sin, cos)(roll), the latter two scaled by cos(pitch).
    const glm::dquat n = glm::normalize(glm::dquat(q));
    const double r00 = 1.0 - 2.0 * (n.y * n.y + n.z * n.z);
    const double r02 = 2.0 * (n.x * n.z + n.w * n.y);
    const double r10 = 2.0 * (n.x * n.y + n.w * n.z);
    const double r11 = 1.0 - 2.0 * (n.x * n.x + n.z * n.z);
    const double r12 = 2.0 * (n.y * n.z - n.w * n.x);
    const double r20 = 2.0 * (n.x * n.z - n.w * n.y);
    const double r22 = 1.0 - 2.0 * (n.x * n.x + n.y * n.y);

    const double cosPitch = std::hypot(r10, r11);
    const double pitch = std::atan2(-r12, cosPitch);
    if (cosPitch < kGimbalLockCos) {
        return {WrapDegrees(pitch * kRadToDegD), WrapDegrees(std::atan2(-r20, r00) * kRadToDegD), 0.0f};
    }
    return {WrapDegrees(pitch * kRadToDegD), WrapDegrees(std::atan2(r02, r22) * kRadToDegD),
            WrapDegrees(std::atan2(r10, r11) * kRadToDegD)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    if (unit == Vector3{0.0f}) {
        return kIdentityRotation;
    }
    return Quaternion(AxisTurn(degrees, glm::dvec3(unit)));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3{0.0f}) {
        return kIdentityRotation;
    }
    const Vector3 right = Normalized(glm::cross(up, f));
    if (right == Vector3{0.0f}) {
        return FromToRotation({0.0f, 0.0f, 1.0f}, f);
    }
    const Vector3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (a == Vector3{0.0f} || b == Vector3{0.0f}) {
        return kIdentityRotation;
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        Vector3 axis = glm::cross(a, Vector3{1.0f, 0.0f, 0.0f});
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = glm::cross(a, Vector3{0.0f, 1.0f, 0.0f});
        }
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalises to the rotation by the angle between them.
    const Vector3 c = glm::cross(a, b);
    return glm::normalize(Quaternion(1.0f + cosine, c.x, c.y, c.z));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        b = -b;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly equal: the arc is indistinguishable from the chord and sin(angle) would vanish.
        return glm::normalize(a + (b - a) * t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return glm::normalize(a * wa + b * wb);
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays accurate for tiny angles, where acos(dot) does not.
    const Quaternion relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(Vector3{relative.x, relative.y, relative.z});
    return 2.0f * std::atan2(sinHalf, std::abs(relative.w)) * kRadToDeg;
}

Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}

} // namespace engine
