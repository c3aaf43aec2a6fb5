/*
 * Works out evenly spaced points on a horizontal circle or an arc of it, into a new vector or one
 * the caller reuses.
 */
#include "game/enemies/RadialSpawner.h"

#include <cmath>
#include <numbers>

namespace game {

std::vector<engine::Vector3> RadialSpawner::GetPointsInRadius(float radius, int maxPoints,
                                                              engine::Vector3 target, float rotation,
                                                              float range) {
    std::vector<engine::Vector3> points;
    FillPointsInRadius(radius, maxPoints, target, rotation, range, points);
    return points;
}

void RadialSpawner::FillPointsInRadius(float radius, int maxPoints, engine::Vector3 target, float rotation,
                                       float range, std::vector<engine::Vector3>& points) {
    points.clear();
    for (int i = 0; i < maxPoints; ++i) {
        // With 4 points, range 0.5 and rotation 0 the angles are 0, pi/4, pi/2 and 3pi/4. The
        // arc's end is left out, so a full circle does not repeat its first point.
        const float angle =
            static_cast<float>(i) * range * std::numbers::pi_v<float> * 2.0f / static_cast<float>(maxPoints) +
            rotation;
        points.push_back(
            {target.x + std::cos(angle) * radius, target.y, target.z + std::sin(angle) * radius});
    }
}

} // namespace game
