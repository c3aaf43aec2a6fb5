#pragma once

#include "engine/physics/Physics.h"

#include <vector>

class btCollisionWorld;

namespace engine {

// Ray, sphere-sweep and overlap queries against a Bullet world, filtered per collider by layer
// mask and trigger flag.
class PhysicsQueries {
public:
    static bool Raycast(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                        LayerMask layerMask, QueryTriggers triggers, RaycastHit& hit);
    static bool SphereCast(const btCollisionWorld& world, Vector3 origin, float radius, Vector3 direction,
                           float maxDistance, LayerMask layerMask, QueryTriggers triggers, RaycastHit& hit);
    static void OverlapSphere(btCollisionWorld& world, Vector3 center, float radius, LayerMask layerMask,
                              QueryTriggers triggers, std::vector<Collider*>& found);
};

} // namespace engine
