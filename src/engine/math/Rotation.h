#pragma once

#include "engine/math/Types.h"

namespace engine {

// Rotations use the ordinary right-hand formulas on our y-up, +z-forward, +x-right axes, which makes the
// space left-handed on screen: rotating +z by +90 degrees about +y gives +x (a right turn seen from
// above), and a positive pitch tips +z down towards -y. Rotate a vector with `q * v`; `a * b` applies b
// first, then a.

// Roll about z first, then pitch about x, then yaw about y (q = qy * qx * qz); x = pitch, y = yaw, z = roll.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float pitch, float yaw, float roll) {
    return Euler(Vector3{pitch, yaw, roll});
}

// Inverse of Euler with every component in [0, 360); pitch comes back in [0, 90] or [270, 360). At gimbal
// lock (pitch +-90) roll is reported as 0 and the yaw carries the whole turn about the vertical.
Vector3 EulerAngles(Quaternion q);

// A zero axis gives the identity; any other axis is normalised.
Quaternion AngleAxis(float degrees, Vector3 axis);

// Maps +z onto forward and +y as close to up as possible. A zero forward gives the identity; an up
// parallel to forward falls back to the shortest turn from +z onto forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0.0f, 1.0f, 0.0f});

// The shortest rotation taking the direction of from onto the direction of to. Opposite directions turn
// half a circle about an axis perpendicular to from; a zero vector gives the identity.
Quaternion FromToRotation(Vector3 from, Vector3 to);

// Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1], SlerpUnclamped extrapolates.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

// Turns from towards to by at most maxDegrees, landing exactly on to when it is closer than that.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// The angle in degrees (0..180) of the rotation taking a to b.
float Angle(Quaternion a, Quaternion b);

Quaternion Inverse(Quaternion q);

} // namespace engine
