#pragma once

#include "engine/math/Types.h"

#include <vector>

namespace game {

// Points spread around a horizontal circle, where pursuers may enter the chase.
class RadialSpawner {
public:
    RadialSpawner() = delete;

    // `maxPoints` points (none when it is 0 or less) at `radius` around `target` at its height. Point i lies
    // at the angle i * range * 2pi / maxPoints + rotation (radians): with range 1 and rotation 0 the first
    // is on the +x side and the next ones turn from +x towards +z.
    static std::vector<engine::Vector3> GetPointsInRadius(float radius, int maxPoints, engine::Vector3 target,
                                                          float rotation, float range);
    // The same points written into `points` (emptied first), which keeps its storage between calls.
    static void FillPointsInRadius(float radius, int maxPoints, engine::Vector3 target, float rotation,
                                   float range, std::vector<engine::Vector3>& points);
};

} // namespace game
