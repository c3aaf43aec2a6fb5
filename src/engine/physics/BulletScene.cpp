/*
 * Runs one Bullet dynamics world and ties its objects back to the engine through user pointers: a
 * collision object leads to its SimBody, a shape to its Collider. During Step, broadphase pairs
 * pass through PairFilter, child shapes of compounds through ChildShapesInteract, and MixMaterials
 * rewrites friction and bounce just before the solver runs. GatherContacts is meant for after
 * Step, when the manifolds hold the solved impulses, and passes the touching points to a
 * ContactTracker. Translate shifts the stored world-space poses and boxes in place.
 */
#include "engine/physics/BulletScene.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimBody.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <tuple>
#include <utility>

namespace engine {
namespace {

// A solid pair this close counts as touching, so resting contacts do not flicker in and out.
constexpr float kContactOffset = 0.01f;
// Below this sliding speed at a contact the surfaces count as at rest and static friction holds.
constexpr float kRestingSlipSpeed = 0.1f;

// The cast is unchecked, so the user pointer of an object in this world must be either null or a
// SimBody.
SimBody* BodyOf(const btCollisionObject* object) {
    return static_cast<SimBody*>(object->getUserPointer());
}

Collider* ColliderOf(const btCollisionShape* shape) {
    return static_cast<Collider*>(shape->getUserPointer());
}

// The two colliders behind a contact point; null on the side of a body without colliders.
std::pair<Collider*, Collider*> CollidersAt(const btPersistentManifold& manifold,
                                            const btManifoldPoint& point) {
    const SimBody* a = BodyOf(manifold.getBody0());
    const SimBody* b = BodyOf(manifold.getBody1());
    return {a ? a->ColliderAt(point.m_index0) : nullptr, b ? b->ColliderAt(point.m_index1) : nullptr};
}

// Takes the velocity of both bodies at the contact and removes the part along the normal, leaving
// the speed along the surface. With a relative velocity of (3, -4, 0) and a normal of (0, 1, 0),
// the dot product is -4, the remainder is (3, 0, 0) and the result is 3.
float SlipSpeed(const btPersistentManifold& manifold, const btManifoldPoint& point) {
    auto velocityAt = [&](const btCollisionObject* object) {
        const btRigidBody* body = btRigidBody::upcast(object);
        // The point is given relative to the centre of mass so that spin counts too: a wheel
        // rolling without slipping has almost no speed where it meets the ground. An object that
        // is not a rigid body counts as still.
        return body ? body->getVelocityInLocalPoint(point.getPositionWorldOnB() -
                                                    body->getCenterOfMassPosition())
                    : btVector3(0, 0, 0);
    };
    const btVector3 relative = velocityAt(manifold.getBody0()) - velocityAt(manifold.getBody1());
    const btVector3& normal = point.m_normalWorldOnB;
    return (relative - normal * relative.dot(normal)).length();
}

// Every contact, including those Bullet kept from earlier steps, mixes the two colliders' materials as
// they are now, so friction changed in one tick acts in the next step.
void MixMaterials(btDispatcher& dispatcher) {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            auto [a, b] = CollidersAt(manifold, point);
            // Without a collider on both sides there are no two materials to mix, so the point
            // keeps the values Bullet gave it.
            if (!a || !b) {
                continue;
            }
            const PhysicMaterial& ma = a->Material();
            const PhysicMaterial& mb = b->Material();
            // The choice is made anew for each point and step. A slip of exactly 0.1 still gets
            // static friction, as the comparison is strict.
            const bool sliding = SlipSpeed(manifold, point) > kRestingSlipSpeed;
            point.m_combinedFriction = sliding
                                           ? PhysicMaterial::Combine(ma.DynamicFriction, ma.FrictionCombine,
                                                                     mb.DynamicFriction, mb.FrictionCombine)
                                           : PhysicMaterial::Combine(ma.StaticFriction, ma.FrictionCombine,
                                                                     mb.StaticFriction, mb.FrictionCombine);
            // A contact ahead of a fast body's sweep does not touch yet and must not bounce.
            point.m_combinedRestitution = point.getDistance() > 0.0f
                                              ? 0.0f
                                              : PhysicMaterial::Combine(ma.Bounciness, ma.BounceCombine,
                                                                        mb.Bounciness, mb.BounceCombine);
        }
    }
}

// The dynamics world with the material mixing placed between finding contacts and solving them.
class MaterialMixingWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // By now collision detection has filled the manifolds, and the base call reads the combined
    // friction and restitution from their points. Mixing after that call would come too late for
    // this step.
    void solveConstraints(btContactSolverInfo& solverInfo) override {
        MixMaterials(*getDispatcher());
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    }
};

} // namespace

// Bullet calls this through a plain function pointer with no scene attached, so the physics world
// is reached through the first collider. A shape without a collider, or a first collider that has
// no world yet, lets the pair interact.
bool BulletScene::ChildShapesInteract(const btCollisionShape* first, const btCollisionShape* second) {
    const Collider* a = ColliderOf(first);
    const Collider* b = ColliderOf(second);
    return !a || !b || !a->m_physics || a->m_physics->CollidersInteract(*a, *b);
}

// Decides which whole bodies may form a broadphase pair. Once installed it replaces Bullet's own
// group and mask test, so those bits no longer filter pairs in this world.
struct BulletScene::PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& physics) : Physics(physics) {}

    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const SimBody* a = BodyOf(static_cast<const btCollisionObject*>(first->m_clientObject));
        const SimBody* b = BodyOf(static_cast<const btCollisionObject*>(second->m_clientObject));
        // An object without a SimBody is refused here and so never gets a pair.
        return a && b && Physics.BodiesMayTouch(*a, *b);
    }

    // Held by reference, so the physics world must outlive the scene.
    const PhysicsWorld& Physics;
};

// Members are built in the order the header declares them, so each raw pointer passed on here
// comes from a member that already exists. Destruction runs in reverse and removes the dynamics
// world before the solver, broadphase, dispatcher and configuration it uses. Reordering the
// declarations would break both.
BulletScene::BulletScene(const PhysicsWorld& physics)
    : m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_dynamics(std::make_unique<MaterialMixingWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                       m_configuration.get())),
      m_filter(std::make_unique<PairFilter>(physics)) {
    // Bullet keeps these hooks in globals; every scene installs the same functions.
    gCompoundChildShapePairCallback = &ChildShapesInteract;
    // Bullet asks one hook when a compound meets a single shape and the other when two compounds
    // meet, so both are needed.
    gCompoundCompoundChildShapePairCallback = &ChildShapesInteract;
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    // Static colliders rest until moved, and moving one updates its bounds there and then.
    m_dynamics->setForceUpdateAllAabbs(false);
    m_dynamics->setGravity(btVector3(0, 0, 0)); // each body carries its own
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
BulletScene::~BulletScene() = default;

void BulletScene::Step(float dt) {
    // Zero substeps selects Bullet's variable step mode: the world advances once by exactly dt,
    // and no leftover time is carried to the next call.
    m_dynamics->stepSimulation(dt, 0, dt);
}

void BulletScene::Translate(Vector3 delta) {
    const btVector3 by = ToBullet(delta);
    btCollisionObjectArray& objects = m_dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject& object = *objects[i];
        btTransform pose = object.getWorldTransform();
        pose.getOrigin() += by;
        object.setWorldTransform(pose);
        // Bullet keeps this second pose for interpolation; if it stayed behind, it would differ
        // from the real one by the whole delta.
        btTransform interpolated = object.getInterpolationWorldTransform();
        interpolated.getOrigin() += by;
        object.setInterpolationWorldTransform(interpolated);
        // The boxes are edited directly, since going through the broadphase's own update could
        // move leaves and search for pairs. An object without a proxy has no box to shift.
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            proxy->m_aabbMin += by;
            proxy->m_aabbMax += by;
        }
    }
    // The broadphase keeps moving and resting proxies in separate trees, and both must follow the
    // boxes changed above.
    for (btDbvt& tree : m_broadphase->m_sets) {
        TranslateTree(tree.m_root, delta);
    }
}

// Shifts the node and everything below it. Inner nodes must move as well, because a parent's
// volume has to go on enclosing its children or queries would skip them.
void BulletScene::TranslateTree(btDbvtNode* node, Vector3 delta) {
    if (!node) {
        return;
    }
    const btVector3 by = ToBullet(delta);
    node->volume.tMins() += by;
    node->volume.tMaxs() += by;
    // A leaf stores its data pointer in the same union as the children, so reading childs on a
    // leaf would follow something that is not a node.
    if (node->isinternal()) {
        TranslateTree(node->childs[0], delta);
        TranslateTree(node->childs[1], delta);
    }
}

void BulletScene::Refilter(btCollisionObject& object) {
    // Bullet destroys the proxy and creates a new one, so a broadphase handle read before this
    // call must not be used after it.
    m_dynamics->refreshBroadphaseProxy(&object);
}

void BulletScene::GatherContacts(ContactTracker& tracker) const {
    tracker.Begin();
    const int manifolds = m_dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = m_dispatcher->getManifoldByIndexInternal(i);
        const SimBody* a = BodyOf(manifold->getBody0());
        const SimBody* b = BodyOf(manifold->getBody1());
        if (!a || !b) {
            continue;
        }
        // Filled once per manifold with what both bodies share; the loop below overwrites the
        // per-point fields before each Add.
        ContactTracker::Contact contact;
        contact.Trigger = a->IsTrigger() || b->IsTrigger();
        // The solver has already changed the current velocities, so the ones from before the step
        // are used to tell how hard the bodies met. Other kinds of body count as still.
        contact.VelocityA = a->IsRigidbodyKind() ? a->PreStepVelocity() : Vector3(0.0f);
        contact.VelocityB = b->IsRigidbodyKind() ? b->PreStepVelocity() : Vector3(0.0f);
        // A trigger overlaps only when the shapes truly intersect, not when their bounds do.
        const float touching = contact.Trigger ? 0.0f : kContactOffset;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            std::tie(contact.A, contact.B) = CollidersAt(*manifold, point);
            // Positive distance is a gap: points 0.005 apart count for a solid pair, whose limit
            // is 0.01, but not for a trigger, whose limit is 0.
            if (point.getDistance() > touching || !contact.A || !contact.B) {
                continue;
            }
            contact.Point = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal on B points from B towards A, which is already the direction side A
            // is to receive, so no sign change is needed.
            contact.NormalOnA = FromBullet(point.m_normalWorldOnB);
            contact.Separation = point.getDistance();
            // This is the impulse along the normal only; Bullet keeps the friction impulses
            // separately.
            contact.Impulse = point.getAppliedImpulse();
            tracker.Add(contact);
        }
    }
}

} // namespace engine
