/*
 * Passes each static call straight to the PhysicsWorld service of the current world and keeps no
 * state of its own. A call therefore needs a current world that provides this service.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Looked up on each call instead of being cached, so that after a change of world the next call
// reaches the new world's physics and not the old one.
PhysicsWorld& Current() {
    return World::Current().Service<PhysicsWorld>();
}

} // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, QueryTriggers triggers) {
    return Current().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                         LayerMask layerMask, RaycastHit& hit, QueryTriggers triggers) {
    return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                              QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return Current().IsCollisionIgnored(a, b);
}

Vector3 Physics::Gravity() {
    return Current().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    Current().SetGravity(gravity);
}

float Physics::DefaultMaxAngularVelocity() {
    return Current().DefaultMaxAngularVelocity();
}

void Physics::SetDefaultMaxAngularVelocity(float radiansPerSecond) {
    Current().SetDefaultMaxAngularVelocity(radiansPerSecond);
}

// The queries above place newly added colliders by themselves but do not pick up moved transforms;
// call this first when a query must see them.
void Physics::SyncTransforms() {
    Current().SyncTransforms();
}

} // namespace engine
