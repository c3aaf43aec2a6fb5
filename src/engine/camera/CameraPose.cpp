/*
 * Mixes two poses part by part at one shared t: position and field of view linearly, rotation by
 * Slerp.
 */
#include "engine/camera/CameraPose.h"

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = Clamp01(t);
    return {engine::Lerp(a.Position, b.Position, t), Slerp(a.Rotation, b.Rotation, t),
            engine::Lerp(a.FieldOfView, b.FieldOfView, t)};
}

} // namespace engine
