#pragma once

#include "engine/math/Types.h"

#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Vectors shorter than this count as zero when a direction is taken from them.
inline constexpr float kDirectionEpsilon = 1e-5f;

// Unsigned angle in degrees (0..180); 0 when either vector is zero.
float Angle(Vector3 from, Vector3 to);
// Angle in degrees, positive when turning from `from` to `to` is a right turn about axis (+z to +x about +y
// is +90).
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

// A zero normal leaves v as it is (projecting on a plane) or gives zero (projecting on the normal).
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 Project(Vector3 v, Vector3 onNormal);

// Steps towards target by at most maxDelta and never past it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

float Clamp(float value, float min, float max);
float Clamp01(float value);
// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Wraps t into [0, length); 0 for a non-positive length.
float Repeat(float t, float length);
// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Interpolates angles in degrees along the shorter way round; t is clamped.
float LerpAngle(float a, float b, float t);

// Critically damped spring towards target reaching it in about smoothTime seconds, never overshooting;
// velocity is the caller's state between calls. maxSpeed caps the speed of approach.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());

Vector3 ClampMagnitude(Vector3 v, float maxLength);
// Unit vector along v; a vector shorter than kDirectionEpsilon gives zero.
Vector3 Normalized(Vector3 v);
float Magnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);

// Equal within a relative 1e-6 (and a tiny absolute floor for values near zero).
bool Approximately(float a, float b);

} // namespace engine
