/*
 * Answers ray, sphere-sweep and sphere-overlap queries by handing Bullet a callback that filters
 * candidates and gathers hits. The filter runs twice: first on a whole body, to skip it early,
 * then on the single collider hit, because one body can carry several with different layers. Rays
 * take just the candidates from Bullet's broadphase and compute the exact entry separately, while
 * sweeps and overlaps rely on Bullet's own shape tests. Raycast and SphereCast leave the caller's
 * hit untouched when they return false.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayShapeTest.h"
#include "engine/physics/SimBody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet needs an end point; this is far beyond any level.
constexpr float kLongestQuery = 1.0e5f;

struct QueryFilter {
    LayerMask Mask;
    QueryTriggers Triggers;

    bool Accepts(const Collider* collider) const {
        // The shift binds tighter than the bitwise and: with mask 0b100 a collider on layer 2
        // yields 1 and passes, one on layer 3 yields 0. Null is refused here, so the callbacks
        // need not test for it.
        return collider && (Mask >> collider->GetGameObject().Layer() & 1u) != 0 &&
               (Triggers == QueryTriggers::Collide || !collider->IsTrigger());
    }
    // One acceptable collider is enough to let the whole body through, so the callbacks must still
    // call Accepts on the collider they end up with.
    bool MayAccept(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const SimBody*>(object->getUserPointer());
        return body && std::any_of(body->Colliders().begin(), body->Colliders().end(),
                                   [this](const Collider* c) { return Accepts(c); });
    }
};

// Bullet reports the child index of a compound shape in m_triangleIndex. A hit without shape info
// is passed on as -1.
Collider* ColliderHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shape) {
    const auto* body = static_cast<const SimBody*>(object->getUserPointer());
    return body ? body->ColliderAt(shape ? shape->m_triangleIndex : -1) : nullptr;
}

// Gathers the colliders whose bounds the ray crosses and keeps the nearest exact entry among them.
// Bullet's own ray test for convex shapes is an iterative one that misses faces of large or distant
// boxes, so it is not used here.
struct NearestRay : btBroadphaseRayCallback {
    // Fills the fields that Bullet's broadphase reads but does not compute for a direct ray test.
    // A zero component gets a huge inverse instead of a division by zero: unit (0, 0, -1) gives
    // inverses (huge, huge, -1) and signs 0, 0, 1.
    NearestRay(QueryFilter filter, Vector3 origin, Vector3 unit, float reach)
        : Filter(filter), Origin(origin), Unit(unit), Reach(reach) {
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = unit[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f ? 1u : 0u;
        }
        // The inverses come from a unit vector, so the limit along the ray is a plain distance.
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Filter.MayAccept(proxy)) {
            return true;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape& shape = *object->getCollisionShape();
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                // A child's transform is relative to its compound, so it is combined with the
                // object's pose to place the child in the world.
                Test(*compound.getChildShape(i), object->getWorldTransform() * compound.getChildTransform(i));
            }
        } else {
            Test(shape, object->getWorldTransform());
        }
        return true;
    }

    void Test(const btCollisionShape& shape, const btTransform& pose) {
        auto* collider = static_cast<Collider*>(shape.getUserPointer());
        ShapeEntry entry;
        // Candidates do not arrive in order of distance, so each accepted entry is compared with
        // the best so far. On a tie the one tested first stays.
        if (Filter.Accepts(collider) && RayEntersShape(shape, pose, Origin, Unit, Reach, entry) &&
            (!Hit || entry.Distance < Nearest.Distance)) {
            Hit = collider;
            Nearest = entry;
        }
    }

    QueryFilter Filter;
    Vector3 Origin;
    Vector3 Unit;
    float Reach;
    Collider* Hit = nullptr;
    ShapeEntry Nearest;
};

struct NearestSweep : btCollisionWorld::ConvexResultCallback {
    explicit NearestSweep(QueryFilter filter) : Filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.MayAccept(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Returning the old fraction for a refused collider keeps it from hiding an acceptable one
        // further along the sweep.
        Collider* collider = ColliderHit(result.m_hitCollisionObject, result.m_localShapeInfo);
        // A sweep that starts overlapping a collider reports it at once; such colliders are not hits.
        if (result.m_hitFraction <= 0.0f || !Filter.Accepts(collider)) {
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet pass over later hits that are not nearer, so the last
        // one stored is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        Hit = collider;
        Point = result.m_hitPointLocal;
        // Bullet may give the normal in the object's own space; the basis turns it without adding
        // the position.
        Normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    QueryFilter Filter;
    Collider* Hit = nullptr;
    btVector3 Point{0, 0, 0};
    btVector3 Normal{0, 0, 0};
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    Overlaps(QueryFilter filter, const btCollisionObject& probe, std::vector<Collider*>& found)
        : Filter(filter), Probe(probe), Found(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Filter.MayAccept(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        // Bullet may pass the probe as either side of the pair, so the other side has to be picked
        // by address.
        const btCollisionObjectWrapper* other = first->getCollisionObject() == &Probe ? second : first;
        // The wrapper holds the shape in contact, which for a compound is the child and so leads
        // to the single collider.
        auto* collider = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
        // Bullet can also report points that are still slightly apart; these have a positive
        // distance and do not count. A collider touching at several points is added once.
        if (point.getDistance() <= 0.0f && Filter.Accepts(collider) &&
            std::find(Found.begin(), Found.end(), collider) == Found.end()) {
            Found.push_back(collider);
        }
        return 0.0f;
    }

    QueryFilter Filter;
    const btCollisionObject& Probe;
    std::vector<Collider*>& Found;
};

// The unit direction and the reach of a query; false when the direction is zero or the reach is not positive.
bool Aim(Vector3 direction, float maxDistance, Vector3& unit, float& reach) {
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Written as negated comparisons so that NaN is refused as well.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return false;
    }
    unit = direction / length;
    // The length of the direction does not scale the reach: direction (0, 0, 5) with maximum 20
    // gives unit (0, 0, 1) and reach 20. An infinite maximum becomes kLongestQuery.
    reach = std::min(maxDistance, kLongestQuery);
    return true;
}

void Fill(RaycastHit& hit, Collider* collider, Vector3 point, btVector3 normal, float distance) {
    hit.Point = point;
    // Normalizing a near-zero normal would divide by almost nothing, so it is passed on as it is.
    hit.Normal = FromBullet(normal.fuzzyZero() ? normal : normal.normalized());
    hit.Distance = distance;
    hit.Collider = collider;
    hit.Rigidbody = collider->AttachedRigidbody();
}

} // namespace

bool PhysicsQueries::Raycast(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                             LayerMask layerMask, QueryTriggers triggers, RaycastHit& hit) {
    Vector3 unit;
    float reach = 0.0f;
    if (!Aim(direction, maxDistance, unit, reach)) {
        return false;
    }
    NearestRay nearest(QueryFilter{layerMask, triggers}, origin, unit, reach);
    // The broadphase is asked directly, so Bullet's own shape test for rays never runs; process
    // does that work.
    world.getBroadphase()->rayTest(ToBullet(origin), ToBullet(origin + unit * reach), nearest);
    if (!nearest.Hit) {
        return false;
    }
    const float distance = nearest.Nearest.Distance;
    Fill(hit, nearest.Hit, origin + unit * distance, ToBullet(nearest.Nearest.Normal), distance);
    return true;
}

bool PhysicsQueries::SphereCast(const btCollisionWorld& world, Vector3 origin, float radius,
                                Vector3 direction, float maxDistance, LayerMask layerMask,
                                QueryTriggers triggers, RaycastHit& hit) {
    Vector3 unit;
    float reach = 0.0f;
    if (!Aim(direction, maxDistance, unit, reach) || !(radius > 0.0f)) {
        return false;
    }
    const btSphereShape sphere(radius);
    btTransform from = ToBullet(origin, kIdentityRotation);
    btTransform to = ToBullet(origin + unit * reach, kIdentityRotation);
    NearestSweep nearest(QueryFilter{layerMask, triggers});
    world.convexSweepTest(&sphere, from, to, nearest);
    if (!nearest.Hit) {
        return false;
    }
    // The fraction covers the path from origin to end point: 0.25 of a reach of 40 means the
    // centre travelled 10 units.
    Fill(hit, nearest.Hit, FromBullet(nearest.Point), nearest.Normal, nearest.m_closestHitFraction * reach);
    return true;
}

void PhysicsQueries::OverlapSphere(btCollisionWorld& world, Vector3 center, float radius, LayerMask layerMask,
                                   QueryTriggers triggers, std::vector<Collider*>& found) {
    // A radius that is zero, negative or NaN finds nothing.
    if (!(radius > 0.0f)) {
        return;
    }
    btSphereShape sphere(radius);
    // The probe is a local object that never joins the world, so nothing has to be removed
    // afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBullet(center, kIdentityRotation));
    // Hits are appended to the caller's list, which is not cleared; colliders already in it are
    // not added again.
    Overlaps overlaps(QueryFilter{layerMask, triggers}, probe, found);
    world.contactTest(&probe, overlaps);
}

} // namespace engine
