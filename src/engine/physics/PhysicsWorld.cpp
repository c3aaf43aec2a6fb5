/*
 * Keeps colliders and rigidbodies matched to simulated bodies and runs the physics step. Changes
 * to components mostly edit lists and set m_dirty; Flush later creates bodies, attaches colliders
 * and builds what is due, so several changes share one pass. Step takes in hierarchy and
 * transforms, simulates, writes the results back and delivers contacts last. The bodies belong to
 * m_bodies, while colliders and rigidbodies hold plain pointers to them that must be cleared when
 * a body is destroyed. Between steps the bodies are drawn at a fraction of the step and then
 * undrawn.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

PhysicsWorld::PhysicsWorld(World& world)
    : m_world(world), m_settings(PhysicsSettings::Load()), m_scene(std::make_unique<BulletScene>(*this)) {
    // The loaded names are made current before any collider can be added to this world.
    m_settings.ApplyLayerNames();
    world.AddFrameHandler(FramePhase::PhysicsStep, {this, &PhysicsWorld::Step});
    world.AddFrameHandler(FramePhase::Interpolation, {this, &PhysicsWorld::DrawBodies});
    world.AddFrameHandler(FramePhase::InterpolationEnd, {this, &PhysicsWorld::UndrawBodies});
    world.AddOriginShiftHandler({this, &PhysicsWorld::FollowOriginShift});
}

PhysicsWorld::~PhysicsWorld() {
    // The handlers point at this object, so each one registered in the constructor has to be taken
    // back here.
    m_world.RemoveFrameHandler(FramePhase::PhysicsStep, {this, &PhysicsWorld::Step});
    m_world.RemoveFrameHandler(FramePhase::Interpolation, {this, &PhysicsWorld::DrawBodies});
    m_world.RemoveFrameHandler(FramePhase::InterpolationEnd, {this, &PhysicsWorld::UndrawBodies});
    m_world.RemoveOriginShiftHandler({this, &PhysicsWorld::FollowOriginShift});
    // Bodies leave the Bullet world while the scene that holds it still exists.
    for (auto& body : m_bodies) {
        body->RemoveFromWorld(Dynamics());
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() {
    return m_scene->Dynamics();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    m_settings.Gravity = gravity;
    // Gravity is handed to a body when it is built, so existing bodies must be built again; that
    // happens at the next flush, not here.
    RebuildAll();
}

void PhysicsWorld::SetDefaultMaxAngularVelocity(float radiansPerSecond) {
    // No rebuild is needed, since Step passes this value to the bodies each time. Negative input
    // becomes 0.
    m_settings.DefaultMaxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

void PhysicsWorld::RebuildAll() {
    for (auto& body : m_bodies) {
        body->MarkForBuild();
    }
    m_dirty = true;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const ColliderPairKey key = ColliderPairKey::Of(a, b);
    // m_ignored stays sorted and free of duplicates: the key goes in at its lower bound, and
    // IsCollisionIgnored depends on that order for its binary search.
    auto it = std::lower_bound(m_ignored.begin(), m_ignored.end(), key);
    const bool present = it != m_ignored.end() && *it == key;
    // A request that changes nothing ends here and spares the refiltering below.
    if (ignore == present) {
        return;
    }
    if (ignore) {
        m_ignored.insert(it, key);
    } else {
        m_ignored.erase(it);
    }
    // Pairs already found keep their state until the filter sees them again.
    for (const Collider* collider : {&a, &b}) {
        if (collider->m_body && collider->m_body->InWorld() && collider->m_physics == this) {
            m_scene->Refilter(*collider->m_body->Object());
        }
    }
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    return !m_ignored.empty() &&
           std::binary_search(m_ignored.begin(), m_ignored.end(), ColliderPairKey::Of(a, b));
}

// Uses the layer stored in the collider, which SyncColliders refreshes, so a layer changed on the
// object counts from the next step.
bool PhysicsWorld::CollidersInteract(const Collider& a, const Collider& b) const {
    return m_settings.LayersCollide(a.m_layer, b.m_layer) && !IsCollisionIgnored(a, b);
}

bool PhysicsWorld::BodiesMayTouch(const SimBody& a, const SimBody& b) const {
    // A trigger that follows a rigidbody has a body of its own but names the same rigidbody, so
    // the two never report each other.
    if (a.GetRigidbody() && a.GetRigidbody() == b.GetRigidbody()) {
        return false;
    }
    // Triggers report only beside a body (kinematic or not); solid pairs only when one of them moves.
    const bool reportable = a.IsTrigger() || b.IsTrigger() ? a.GetRigidbody() || b.GetRigidbody()
                                                           : a.IsDynamic() || b.IsDynamic();
    if (!reportable) {
        return false;
    }
    // One interacting pair is enough, so a true result does not mean that each collider of one
    // body may touch each of the other.
    for (const Collider* first : a.Colliders()) {
        for (const Collider* second : b.Colliders()) {
            if (CollidersInteract(*first, *second)) {
                return true;
            }
        }
    }
    return false;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // The stored index lets RemoveCollider find the entry without a search; it must match the
    // position in m_colliders at all times.
    collider.m_registryIndex = m_colliders.size();
    collider.m_body = nullptr;
    collider.m_attached = nullptr;
    m_colliders.push_back(&collider);
    m_unassigned.push_back(&collider);
    m_dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    Unassign(collider);
    // Flush would otherwise follow a pointer to a collider that is gone.
    std::erase(m_unassigned, &collider);
    // Fills the gap with the last entry and corrects its index, so removal takes constant time but
    // does not keep the order. Removing the last entry itself just assigns it to its own place
    // first.
    Collider* last = m_colliders.back();
    m_colliders[collider.m_registryIndex] = last;
    last->m_registryIndex = collider.m_registryIndex;
    m_colliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    Unassign(collider);
    // The collider may already be waiting in the list; Flush skips the second entry because the
    // first one gives it a body.
    m_unassigned.push_back(&collider);
    m_dirty = true;
}

// Kept apart from RemoveCollider, which leaves the ignored pairs alone, so they survive a collider
// being removed and added again until this is called.
void PhysicsWorld::ForgetCollider(const Collider& collider) {
    std::erase_if(m_ignored, [&](const ColliderPairKey& key) { return key.Involves(collider); });
}

void PhysicsWorld::Unassign(Collider& collider) {
    SimBody* body = collider.m_body;
    if (!body) {
        return;
    }
    // A rigidbody's body is shared with other colliders, so just this one is detached. Any other
    // body was made for this collider alone and goes with it.
    if (body->IsRigidbodyKind()) {
        body->Detach(collider, Dynamics());
    } else {
        DestroyBody(*body);
    }
    collider.m_body = nullptr;
    collider.m_attached = nullptr;
    m_dirty = true;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    rigidbody.m_registryIndex = m_rigidbodies.size();
    rigidbody.m_body = nullptr;
    m_rigidbodies.push_back(&rigidbody);
    m_newRigidbodies.push_back(&rigidbody);
    m_dirty = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    // The rigidbody may be removed before a flush ever gave it a body; the waiting entry must go
    // or the flush would use it.
    std::erase(m_newRigidbodies, &rigidbody);
    if (SimBody* body = rigidbody.m_body) {
        if (btRigidBody* simulated = body->Body()) {
            // Saves the velocities while the simulated body still exists, as DestroyBody below
            // frees it.
            rigidbody.m_velocity = FromBullet(simulated->getLinearVelocity());
            rigidbody.m_angularVelocity = FromBullet(simulated->getAngularVelocity());
        }
        // Its colliders, and triggers that followed it, find a new place at the next flush.
        for (Collider* collider : m_colliders) {
            if (collider->m_attached == &rigidbody) {
                // A trigger has its own body, which Unassign destroys. Solid colliders share the
                // body that is about to be destroyed as a whole, so clearing their pointers is
                // enough.
                if (collider->m_body != body) {
                    Unassign(*collider);
                }
                collider->m_body = nullptr;
                collider->m_attached = nullptr;
                m_unassigned.push_back(collider);
            }
        }
        DestroyBody(*body);
        rigidbody.m_body = nullptr;
    }
    Rigidbody* last = m_rigidbodies.back();
    m_rigidbodies[rigidbody.m_registryIndex] = last;
    last->m_registryIndex = rigidbody.m_registryIndex;
    m_rigidbodies.pop_back();
    m_dirty = true;
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rigidbody) {
    // Without a body there is nothing to rebuild yet; a new rigidbody is still waiting for the
    // flush.
    if (rigidbody.m_body) {
        rigidbody.m_body->MarkForBuild();
        m_dirty = true;
    }
}

void PhysicsWorld::DestroyBody(SimBody& body) {
    // The drawn pose is taken back and the body leaves Bullet before the erase frees it. The
    // reference is dead afterwards, so callers must clear the pointers they hold.
    body.Undraw();
    body.RemoveFromWorld(Dynamics());
    std::erase_if(m_bodies, [&](const std::unique_ptr<SimBody>& owned) { return owned.get() == &body; });
}

// Searches upwards from the collider's own object, so the nearest rigidbody wins. One without a
// body, or belonging to another world, is passed over and the search goes on above it.
Rigidbody* PhysicsWorld::SimulatedBodyFor(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at; at = at->Parent()) {
        Rigidbody* rigidbody = at->GetGameObject().GetComponent<Rigidbody>();
        if (rigidbody && rigidbody->m_body && rigidbody->m_physics == this) {
            return rigidbody;
        }
    }
    return nullptr;
}

void PhysicsWorld::Flush() {
    if (!m_dirty) {
        return;
    }
    // Cleared before the work, so that a change made during the pass asks for another flush.
    m_dirty = false;
    // Rigidbodies need their bodies before colliders are placed, because SimulatedBodyFor ignores
    // those without one. Building comes last, when each body has its colliders.
    AssignNewRigidbodies();
    // Index loop: assigning never adds to the list, but keep it robust to that.
    for (size_t i = 0; i < m_unassigned.size(); ++i) {
        if (!m_unassigned[i]->m_body) {
            AssignCollider(*m_unassigned[i]);
        }
    }
    m_unassigned.clear();
    for (auto& body : m_bodies) {
        if (body->NeedsBuild()) {
            body->Build(Dynamics(), m_settings.Gravity);
        }
    }
}

void PhysicsWorld::AssignNewRigidbodies() {
    // All new rigidbodies get a body before any collider is looked at. If a parent and its child
    // are both new, a single loop would search for the parent's colliders while the child is still
    // without a body, and so give the child's colliders to the parent first.
    for (Rigidbody* rigidbody : m_newRigidbodies) {
        auto body = std::make_unique<SimBody>(*rigidbody);
        rigidbody->m_body = body.get();
        m_bodies.push_back(std::move(body));
    }
    for (Rigidbody* rigidbody : m_newRigidbodies) {
        // Colliders below it that were static, or moved with a body further up, now move with it.
        for (Collider* collider : rigidbody->GetGameObject().GetComponentsInChildren<Collider>()) {
            // Colliders without a body are left out, as they are already waiting in m_unassigned.
            // The search upwards keeps a collider with a nearer rigidbody from being taken over.
            if (collider->m_physics == this && collider->m_body && collider->m_attached != rigidbody &&
                SimulatedBodyFor(*collider) == rigidbody) {
                Unassign(*collider);
                m_unassigned.push_back(collider);
            }
        }
    }
    m_newRigidbodies.clear();
}

void PhysicsWorld::AssignCollider(Collider& collider) {
    Rigidbody* rigidbody = SimulatedBodyFor(collider);
    // Remembered so that SyncColliders can tell when the object has been moved to another parent.
    collider.m_assignedParent = collider.GetTransform().Parent();
    collider.m_attached = rigidbody;
    // Solid colliders join the rigidbody's body. A trigger gets a separate one even below a
    // rigidbody and is given that rigidbody to follow; without a rigidbody, both kinds get their
    // own.
    if (rigidbody && !collider.IsTrigger()) {
        rigidbody->m_body->Attach(collider);
        collider.m_body = rigidbody->m_body;
        return;
    }
    auto body = std::make_unique<SimBody>(collider, rigidbody);
    collider.m_body = body.get();
    m_bodies.push_back(std::move(body));
}

void PhysicsWorld::SyncColliders() {
    if (m_world.HierarchyVersion() == m_syncedHierarchy) {
        return; // no object changed parent or layer since the last look
    }
    m_syncedHierarchy = m_world.HierarchyVersion();
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider& collider = *m_colliders[i];
        // Still waiting for a flush, which will read its current parent anyway.
        if (!collider.m_body) {
            continue;
        }
        if (collider.GetTransform().Parent() != collider.m_assignedParent) {
            ColliderChanged(collider);
            // The collider has lost its body by now, so the layer check below must not run on it.
            continue;
        }
        const int layer = collider.GetGameObject().Layer();
        if (layer != collider.m_layer) {
            // The new layer is stored before refiltering, because CollidersInteract reads the
            // stored one.
            collider.m_layer = layer;
            if (collider.m_body->InWorld()) {
                m_scene->Refilter(*collider.m_body->Object());
            }
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    for (auto& body : m_bodies) {
        // A false result means the body has to be built anew to take in the change.
        if (!body->SyncTransform(Dynamics())) {
            body->Build(Dynamics(), m_settings.Gravity);
        }
    }
}

void PhysicsWorld::Step() {
    const float dt = m_world.GetClock().DeltaTime;
    // This goes first because it can take colliders off their bodies; the flush inside
    // SyncTransforms then gives them new ones before the simulation runs.
    SyncColliders();
    SyncTransforms();
    const float maxAngular = m_settings.DefaultMaxAngularVelocity;
    for (auto& body : m_bodies) {
        body->PrepareStep(Dynamics(), dt, maxAngular);
    }
    m_scene->Step(dt);
    for (auto& body : m_bodies) {
        body->FinishStep(maxAngular);
    }
    // A body under another body's object moved when that one was written; put it back.
    for (auto& body : m_bodies) {
        if (body->IsNested()) {
            body->FinishStep(maxAngular);
        }
    }
    // Contacts are delivered after the loops over m_bodies, since hooks may destroy objects and so
    // change that list. By then the results of the step have been written back.
    m_scene->GatherContacts(m_contacts);
    m_contacts.Deliver();
}

// No flush here: bodies still to be built join the simulation when they would have without drawing.
void PhysicsWorld::DrawBodies() {
    m_drawing = true;
    const float fraction = m_world.FixedStepFraction();
    FindBodiesCarryingBodies();
    for (auto& body : m_bodies) {
        // A body with another rigidbody below it is not drawn, as moving its object would carry
        // the nested one along. With a turret body under a tank body, the turret is drawn and the
        // tank is left at its stepped pose.
        if (std::find(m_carriers.begin(), m_carriers.end(), body.get()) == m_carriers.end()) {
            body->Draw(fraction);
        }
    }
}

void PhysicsWorld::UndrawBodies() {
    for (auto& body : m_bodies) {
        body->Undraw();
    }
    m_drawing = false;
}

// Moving the Bullet world as one costs a walk over its objects and trees; moving each body as a teleport
// would search the broadphase for the pairs of every one of them again. Drawing goes on from where it
// was instead of starting again from the new pose.
void PhysicsWorld::FollowOriginShift(Vector3 offset) {
    // Positions lose the offset: with a shift of (1000, 0, 0) a requested move to x = 1005 becomes
    // one to x = 5. Skipping this would send the body 1000 units too far.
    for (Rigidbody* rigidbody : m_rigidbodies) {
        if (rigidbody->m_movePosition) {
            *rigidbody->m_movePosition -= offset; // a move asked for before the shift, in the old frame
        }
    }
    m_scene->Translate(-offset);
    // Runs after the Bullet world has been moved, so that each body adjusts to poses already in
    // the new frame.
    for (auto& body : m_bodies) {
        body->FollowShift(Dynamics(), offset);
    }
}

void PhysicsWorld::FindBodiesCarryingBodies() {
    m_carriers.clear();
    for (const auto& body : m_bodies) {
        if (!body->IsRigidbodyKind() || !body->IsNested()) {
            continue;
        }
        // Goes all the way up instead of stopping at the first rigidbody, since each one above
        // would move the nested body. A carrier can be listed more than once, which does no harm
        // because the list is just searched.
        for (const Transform* at = body->GetRigidbody()->GetTransform().Parent(); at; at = at->Parent()) {
            const Rigidbody* rigidbody = at->GetGameObject().GetComponent<Rigidbody>();
            if (rigidbody && rigidbody->m_body && rigidbody->m_physics == this) {
                m_carriers.push_back(rigidbody->m_body);
            }
        }
    }
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    // Places colliders and bodies added or changed since the last flush, so the query can find
    // them. Transforms that merely moved are not read; that takes SyncTransforms.
    Flush();
    return PhysicsQueries::Raycast(Dynamics(), origin, direction, maxDistance, layerMask, triggers, hit);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              LayerMask layerMask, RaycastHit& hit, QueryTriggers triggers) {
    Flush();
    return PhysicsQueries::SphereCast(Dynamics(), origin, radius, direction, maxDistance, layerMask, triggers,
                                      hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) {
    Flush();
    // Starts from an empty list, so the result holds this query's colliders alone, each of them
    // once.
    std::vector<Collider*> found;
    PhysicsQueries::OverlapSphere(Dynamics(), center, radius, layerMask, triggers, found);
    return found;
}

} // namespace engine
