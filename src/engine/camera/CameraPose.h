#pragma once

#include "engine/math/Types.h"

namespace engine {

// What a camera shows: where it is, where it looks and how wide.
struct CameraPose {
    Vector3 Position{0.0f};
    Quaternion Rotation = kIdentityRotation;
    float FieldOfView = 60.0f; // vertical, degrees

    // t is clamped to 0..1; the rotation turns the shorter way.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

} // namespace engine
