#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// Bit n stands for layer n.
using LayerMask = std::uint32_t;

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vector3 Point{0.0f};  // where the ray or the swept sphere touches the collider
    Vector3 Normal{0.0f}; // the surface normal there
    float Distance =
        0.0f; // units from the origin along the direction (the sphere's centre for a sphere cast)
    engine::Collider* Collider = nullptr;
    engine::Rigidbody* Rigidbody = nullptr; // the body the collider moves with; null for a static one
};

// Scene queries and project-wide physics settings of the current world.
class Physics {
public:
    static constexpr LayerMask kAllLayers = ~LayerMask{0};
    // Every layer except "Ignore Raycast" (always layer 2).
    static constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << 2);

    // The nearest collider on a layer in the mask that the ray meets within maxDistance. A ray that
    // starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    // As Raycast, sweeping a sphere; colliders the sphere overlaps at the origin are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                           LayerMask layerMask, RaycastHit& hit,
                           QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider on a layer in the mask that overlaps the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Ignore);

    // The two colliders pass through each other until this is undone; from the next step on.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    // Radians per second; bodies without a maximum of their own follow it at once.
    static float DefaultMaxAngularVelocity();
    static void SetDefaultMaxAngularVelocity(float radiansPerSecond);

    // Queries see colliders where the last step left them; this takes over transforms moved since.
    static void SyncTransforms();
};

} // namespace engine
