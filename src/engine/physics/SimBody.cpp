/*
 * Turns a body component and its colliders, or a lone collider, into one Bullet object and keeps
 * that object and the scene transform in agreement. Building creates shapes and a body frame
 * centred on the mass; later pose conversions go through that offset. Around a step, transforms
 * changed by game code are taken over first, then pending moves and drag are applied, and
 * afterwards the simulated pose is written back. The recorded transform version ties these
 * together: a different version means something other than the simulation moved the object, so
 * code that makes the two match must record it again.
 */
#include "engine/physics/SimBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// Holds no scale: scales met on the way are folded into the position.
struct LocalPose {
    Vector3 Position{0.0f};
    Quaternion Rotation = kIdentityRotation;
};

// The pose of `from` within an ancestor's frame, from local values only, so that it comes out bit
// for bit the same while nothing in between changes.
LocalPose PoseWithin(const Transform& from, const Transform& ancestor) {
    // The walk stops below the ancestor, so the ancestor's own scale is not applied. A point at
    // (1,0,0), under a parent at (0,3,0) with scale 2 and no rotation, comes out at (2,3,0).
    LocalPose pose;
    for (const Transform* at = &from; at && at != &ancestor; at = at->Parent()) {
        pose.Position = at->LocalPosition() + at->LocalRotation() * (at->LocalScale() * pose.Position);
        pose.Rotation = at->LocalRotation() * pose.Rotation;
    }
    return pose;
}

// Gives 0 for a frozen axis and 1 for a free one, reading three bits from `firstBit`: 0 for
// positions, 3 for rotations. FreezePositionY alone gives (1,0,1).
btVector3 AxisFactors(RigidbodyConstraints constraints, int firstBit) {
    auto free = [&](int axis) {
        return HasAny(constraints, static_cast<RigidbodyConstraints>(1u << (firstBit + axis))) ? 0.0f : 1.0f;
    };
    return {free(0), free(1), free(2)};
}

// Inactive bodies on the way up are passed over, since they do not move their objects. The result
// is stored at build time, so it holds until the next build.
bool HasSimulatedAncestor(const Transform& transform) {
    for (const Transform* at = transform.Parent(); at; at = at->Parent()) {
        if (Rigidbody* rigidbody = at->GetGameObject().GetComponent<Rigidbody>();
            rigidbody && rigidbody->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

} // namespace

SimBody::SimBody(Rigidbody& rigidbody) : m_rigidbody(&rigidbody), m_ownsRigidbody(true) {}

SimBody::SimBody(Collider& collider, Rigidbody* follows) : m_rigidbody(follows), m_ownsRigidbody(false) {
    m_colliders.push_back(&collider);
}

// Defined here because the header only forward-declares the Bullet types its unique_ptrs delete.
// Members die in reverse order, so the Bullet object goes before the shapes it points to. Nothing
// here leaves the world; RemoveFromWorld has to come first.
SimBody::~SimBody() = default;

// Only a compound gives child indices a meaning, and they match the order of m_colliders. With a
// single shape the index is ignored, and the placeholder belongs to no collider, so it yields
// null.
Collider* SimBody::ColliderAt(int childIndex) const {
    if (m_compound) {
        return childIndex >= 0 && childIndex < static_cast<int>(m_colliders.size())
                   ? m_colliders[static_cast<size_t>(childIndex)]
                   : nullptr;
    }
    return m_placeholder || m_colliders.empty() ? nullptr : m_colliders.front();
}

// The cast holds because an owning SimBody stores nothing but a btRigidBody in m_object. Before
// the first build this is null as well.
btRigidBody* SimBody::Body() const {
    return m_ownsRigidbody ? static_cast<btRigidBody*>(m_object.get()) : nullptr;
}

// A trigger that follows a body still answers with its own collider's transform, not the body's.
Transform& SimBody::ObjectTransform() const {
    return m_ownsRigidbody ? m_rigidbody->GetTransform() : m_colliders.front()->GetTransform();
}

// Only marks the body; a Bullet object already in the world keeps its old shapes until Build.
void SimBody::Attach(Collider& collider) {
    m_colliders.push_back(&collider);
    m_needsBuild = true;
}

void SimBody::Detach(Collider& collider, btDiscreteDynamicsWorld& world) {
    std::erase(m_colliders, &collider);
    // Leaves the world at once, because the old shape still carries a pointer to the detached
    // collider. The Bullet object itself survives, so the next build can read its velocities.
    RemoveFromWorld(world);
    m_needsBuild = true;
}

// Can be called repeatedly. The Bullet object is kept, so its pose and velocities stay readable.
void SimBody::RemoveFromWorld(btDiscreteDynamicsWorld& world) {
    if (!m_inWorld) {
        return;
    }
    if (btRigidBody* body = Body()) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(m_object.get());
    }
    m_inWorld = false;
}

void SimBody::Build(btDiscreteDynamicsWorld& world, Vector3 gravity) {
    Undraw(); // built from the object's pose, which must be the simulated one
    // The world holds a raw pointer to the object that the builders below destroy, so it must be
    // out first.
    RemoveFromWorld(world);
    if (m_ownsRigidbody) {
        BuildRigidbody(gravity);
    } else {
        BuildCollider();
    }
    // The pair filter reads these while the object enters the broadphase.
    for (Collider* collider : m_colliders) {
        collider->m_layer = collider->GetGameObject().Layer();
    }
    // Set before the object is added, since adding it can already form pairs whose callbacks look
    // up the SimBody.
    m_object->setUserPointer(this);
    if (btRigidBody* body = Body()) {
        // Group 1 with mask -1 lets Bullet's own group test accept any pair of these objects,
        // which leaves the choice to the pair filter.
        world.addRigidBody(body, 1, -1);
    } else {
        world.addCollisionObject(m_object.get(), 1, -1);
    }
    m_inWorld = true;
    m_needsBuild = false;
    RecordVersion();
}

void SimBody::BuildRigidbody(Vector3 gravity) {
    Rigidbody& rigidbody = *m_rigidbody;
    btVector3 linear = ToBullet(rigidbody.m_velocity);
    btVector3 angular = ToBullet(rigidbody.m_angularVelocity);
    // The component's stored velocities count only for the first build; after that the old body
    // has the current ones, and they must be read before it is destroyed.
    if (btRigidBody* old = Body()) {
        linear = old->getLinearVelocity();
        angular = old->getAngularVelocity();
    }
    const bool kinematic = rigidbody.m_isKinematic;
    // A switch between kinematic and dynamic starts from rest. The m_object test keeps a first
    // build from counting as a switch, so a new dynamic body gets its stored velocity.
    if (kinematic || (m_object && kinematic != m_builtKinematic)) {
        linear.setZero();
        angular.setZero();
    }
    // The old body points at shapes that MakeShapes frees, so it has to go first.
    m_object.reset();
    m_builtKinematic = kinematic;
    m_nested = HasSimulatedAncestor(rigidbody.GetTransform());

    Vector3 inertia{0.0f};
    btCollisionShape* shape = MakeShapes(inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : rigidbody.SimulatedMass(), nullptr,
                                                  shape, kinematic ? btVector3(0, 0, 0) : ToBullet(inertia));
    info.m_linearDamping = 0.0f; // drag is applied per step, the way game code expects it
    info.m_angularDamping = 0.0f;
    auto body = std::make_unique<btRigidBody>(info);
    int flags = body->getCollisionFlags();
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    // The placeholder sphere must not push anything.
    if (m_colliders.empty()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    body->setCollisionFlags(flags);
    // Bullet never puts this body to sleep, so changes made from outside need no wake-up call.
    body->setActivationState(DISABLE_DEACTIVATION);
    // Without this flag addRigidBody would replace the gravity set below with the world's, and
    // m_useGravity would have no effect.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(rigidbody.m_useGravity && !kinematic ? ToBullet(gravity) : btVector3(0, 0, 0));
    Transform& transform = rigidbody.GetTransform();
    // Uses the centre-of-mass frame that MakeShapes has just stored, so it cannot move above that
    // call.
    body->setCenterOfMassTransform(BodyTransform(transform.Position(), transform.Rotation()));
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    m_object = std::move(body);
    // Drawing starts at the built pose, so a rebuilt body is not blended from where it was before.
    // Reads m_object, hence after the move.
    ObjectPose(m_drawFromPosition, m_drawFromRotation);
    ApplyMotionSettings();
}

// Also sets m_comPosition and m_comRotation, which every pose conversion depends on. The shapes
// stay owned by this object; the returned pointer is valid until the next call.
btCollisionShape* SimBody::MakeShapes(Vector3& inertia) {
    m_shapes.clear();
    m_compound.reset();
    m_placeholder.reset();
    Rigidbody& rigidbody = *m_rigidbody;
    const float mass = rigidbody.SimulatedMass();
    Transform& transform = rigidbody.GetTransform();
    if (m_colliders.empty()) {
        m_comPosition = rigidbody.m_automaticCenterOfMass ? Vector3(0.0f) : rigidbody.m_centerOfMass;
        m_comRotation = kIdentityRotation;
        // With no shape to derive it from, the inertia is the mass on each axis, so torques still
        // turn the body by a finite amount.
        inertia = Vector3(mass);
        m_placeholder = std::make_unique<btSphereShape>(0.01f);
        return m_placeholder.get();
    }
    const Vector3 bodyScale = transform.LossyScale();
    btAlignedObjectArray<btTransform> frames;
    btAlignedObjectArray<btScalar> masses;
    float totalVolume = 0.0f;
    for (Collider* collider : m_colliders) {
        Transform& own = collider->GetTransform();
        const Vector3 scale = own.LossyScale();
        LocalPose pose = &own == &transform ? LocalPose{} : PoseWithin(own, transform);
        // The scale and local pose used here are kept on the collider; SyncTransform and
        // CollidersMoved compare against them to decide on a rebuild.
        collider->m_builtScale = scale;
        collider->m_localPosition = pose.Position;
        collider->m_localRotation = pose.Rotation;
        // PoseWithin leaves out the body's own scale, so it is applied here. With body scale 2, a
        // child at x = 1 and a collider centre at x = 0.5, the origin is 2 x 1 + 0.5 x 2 = 3.
        Vector3 origin = bodyScale * pose.Position + pose.Rotation * (collider->Center() * scale);
        frames.push_back(ToBullet(origin, pose.Rotation));
        m_shapes.push_back(collider->CreateShape(scale));
        m_shapes.back()->setUserPointer(collider);
        const float volume = collider->Volume(scale);
        masses.push_back(volume);
        totalVolume += volume;
    }
    // Mass is shared by volume: 10 units over volumes 1 and 3 give 2.5 and 7.5. If the volumes add
    // up to zero the shares are equal, which avoids a division by zero.
    for (int i = 0; i < masses.size(); ++i) {
        masses[i] =
            totalVolume > 0.0f ? mass * masses[i] / totalVolume : mass / static_cast<float>(masses.size());
    }
    btTransform principal;
    btVector3 principalInertia;
    btCollisionShape* shape = m_shapes.front().get();
    // A lone shape can serve directly, with the body frame at the collider's frame. A centre of
    // mass set by hand needs the compound even for one collider, to offset the shape from the
    // body's origin.
    if (m_colliders.size() == 1 && rigidbody.m_automaticCenterOfMass) {
        principal = frames[0];
        shape->calculateLocalInertia(mass, principalInertia);
    } else {
        // A handful of children: testing each costs less than culling them with a tree.
        const int count = static_cast<int>(m_colliders.size());
        m_compound = std::make_unique<btCompoundShape>(count > 8, count);
        for (int i = 0; i < count; ++i) {
            m_compound->addChildShape(frames[i], m_shapes[static_cast<size_t>(i)].get());
        }
        m_compound->calculatePrincipalAxisTransform(&masses[0], principal, principalInertia);
        // Only the origin is replaced; the axes and the inertia remain those worked out around the
        // computed centre.
        if (!rigidbody.m_automaticCenterOfMass) {
            principal.setOrigin(ToBullet(rigidbody.m_centerOfMass));
        }
        // Bullet takes a body's origin as its centre of mass, so the children are re-expressed
        // relative to the principal frame. Only the last update recalculates the compound's
        // bounds, once all children are in place.
        const btTransform toPrincipal = principal.inverse();
        for (int i = 0; i < count; ++i) {
            m_compound->updateChildTransform(i, toPrincipal * frames[i], i + 1 == count);
        }
        shape = m_compound.get();
    }
    m_comPosition = FromBullet(principal.getOrigin());
    m_comRotation = FromBullet(principal.getRotation());
    inertia = FromBullet(principalInertia);
    return shape;
}

// Needs the one collider given to the constructor to be still attached. The collider's scaled
// centre takes the role of the centre of mass, so the same pose conversions work for this kind.
void SimBody::BuildCollider() {
    Collider& collider = *m_colliders.front();
    Transform& transform = collider.GetTransform();
    const Vector3 scale = transform.LossyScale();
    collider.m_builtScale = scale;
    m_builtTrigger = collider.IsTrigger();
    m_object.reset();
    m_shapes.clear();
    m_shapes.push_back(collider.CreateShape(scale));
    m_shapes.front()->setUserPointer(&collider);
    m_comPosition = collider.Center() * scale;
    m_comRotation = kIdentityRotation;

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(m_shapes.front().get());
    int flags = m_builtTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger that follows a body is moved every step; a static collider rests until moved.
    flags |= m_rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    // Bullet skips pairs in which both objects sleep, so resting static colliders are not tested
    // against each other, while a following trigger stays awake.
    object->setActivationState(m_rigidbody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    btTransform pose = BodyTransform(transform.Position(), transform.Rotation());
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    m_object = std::move(object);
}

void SimBody::ApplyMotionSettings() {
    btRigidBody* body = Body();
    if (!body) {
        return;
    }
    const Rigidbody& rigidbody = *m_rigidbody;
    const btVector3 linear = AxisFactors(rigidbody.m_constraints, 0);
    const btVector3 angular = AxisFactors(rigidbody.m_constraints, 3);
    body->setLinearFactor(linear);
    body->setAngularFactor(angular);
    // The factors only stop new impulses; motion already present on a frozen axis must be removed
    // here. (3,4,5) with Y frozen becomes (3,0,5).
    body->setLinearVelocity(body->getLinearVelocity() * linear);
    body->setAngularVelocity(body->getAngularVelocity() * angular);

    const bool single = !m_compound && !m_placeholder;
    // A body with a single sphere collider is swept even in Discrete mode. Compounds and
    // placeholders are not swept in either mode.
    const bool continuous = rigidbody.m_collisionDetection == CollisionDetectionMode::Continuous ||
                            (m_colliders.size() == 1 && m_colliders.front()->IsSphere());
    if (single && continuous) {
        // Sweep a sphere a little inside the shape, so resting contacts never stop it, once a step
        // covers half of that.
        const Collider& collider = *m_colliders.front();
        const float radius = collider.InnerRadius(collider.m_builtScale);
        // An inner radius of 0.5 gives a threshold of 0.25 and a swept sphere of 0.4.
        body->setCcdMotionThreshold(0.5f * radius);
        body->setCcdSweptSphereRadius(0.8f * radius);
    } else {
        // Zero turns Bullet's sweep off.
        body->setCcdMotionThreshold(0.0f);
    }
}

bool SimBody::CollidersMoved() const {
    const Transform& transform = m_rigidbody->GetTransform();
    for (const Collider* collider : m_colliders) {
        const Transform& own = collider->GetTransform();
        if (&own == &transform) {
            continue;
        }
        LocalPose pose = PoseWithin(own, transform);
        // Exact comparison works because PoseWithin repeats the same arithmetic on local values;
        // motion of the body itself does not enter into it.
        if (pose.Position != collider->m_localPosition || pose.Rotation != collider->m_localRotation) {
            return true;
        }
    }
    return false;
}

bool SimBody::SyncTransform(btDiscreteDynamicsWorld& world) {
    // Comes before the version shortcut, because a child can shift within the body's frame while
    // the body's own object stays put.
    if (m_ownsRigidbody && CollidersMoved()) {
        return false;
    }
    Transform& transform = ObjectTransform();
    if (transform.Version() == m_version) {
        return true;
    }
    // Scale is baked into the shapes, so a changed one cannot be handled by moving the body.
    for (const Collider* collider : m_colliders) {
        if (collider->GetTransform().LossyScale() != collider->m_builtScale) {
            return false;
        }
    }
    Teleport(world, transform.Position(), transform.Rotation());
    return true;
}

void SimBody::Teleport(btDiscreteDynamicsWorld& world, Vector3 position, Quaternion rotation) {
    const btTransform pose = BodyTransform(position, rotation);
    if (btRigidBody* body = Body()) {
        Vector3 before;
        Quaternion rotationBefore;
        // Read before the body moves, so that only the part that changed restarts drawing: a pure
        // turn leaves the position blending on.
        ObjectPose(before, rotationBefore);
        body->setCenterOfMassTransform(pose);
        RestartDrawing(position != before, rotation != rotationBefore);
    } else {
        m_object->setWorldTransform(pose);
        m_object->setInterpolationWorldTransform(pose);
    }
    if (m_inWorld) {
        world.updateSingleAabb(m_object.get());
    }
    // PrepareStep may pass a pose the transform does not show yet. Recording the version still
    // prevents the old transform from being taken over, and FinishStep writes the new pose.
    RecordVersion();
}

// Expects the scene and the Bullet world to have been shifted already; the version and a pose
// comparison then tell which of them moved this object.
void SimBody::FollowShift(btDiscreteDynamicsWorld& world, Vector3 offset) {
    if (!m_inWorld) {
        return; // built later, at the object's pose
    }
    const Transform& transform = ObjectTransform();
    const Vector3 drawFrom = m_drawFromPosition;
    if (transform.Version() == m_version) {
        // Left where it was (a scene the shift passed over): the body goes back under it.
        Teleport(world, transform.Position(), transform.Rotation());
        // The object did not move on screen, so the drawing start that Teleport reset is put back.
        m_drawFromPosition = drawFrom;
        return;
    }
    Vector3 position;
    Quaternion rotation;
    ObjectPose(position, rotation);
    // With the object and the offset both 1000 units long, the tolerance below is about 0.02. The
    // absolute value of the dot product matters because q and -q are the same rotation.
    const Vector3 shown = transform.Position();
    // Rounding of the two subtractions (the object's and the body's) is all that may separate them.
    const float tolerance = 1e-5f * (1.0f + glm::length(shown) + glm::length(offset));
    if (glm::length(shown - position) <= tolerance &&
        std::abs(glm::dot(rotation, transform.Rotation())) > 0.99999f) {
        m_drawFromPosition = drawFrom - offset;
        RecordVersion();
    } else {
        Teleport(world, shown, transform.Rotation()); // game code moved it too
    }
}

void SimBody::PrepareStep(btDiscreteDynamicsWorld& world, float dt, float defaultMaxAngularVelocity) {
    btRigidBody* body = Body();
    if (!body) {
        return;
    }
    Rigidbody& rigidbody = *m_rigidbody;
    m_movedThisStep = false;
    if (!m_builtKinematic) {
        // Taken before pending moves, so that a teleport below can override it and the jump is not
        // blended.
        ObjectPose(m_drawFromPosition, m_drawFromRotation);
    }
    if (rigidbody.m_movePosition || rigidbody.m_moveRotation) {
        // A missing half is filled from the simulated pose. For a dynamic body, that value equals
        // what Teleport reads back, so the half not asked for keeps its drawing start.
        const Vector3 position = rigidbody.m_movePosition.value_or(Position());
        const Quaternion rotation = rigidbody.m_moveRotation.value_or(Rotation());
        rigidbody.m_movePosition.reset();
        rigidbody.m_moveRotation.reset();
        if (m_builtKinematic) {
            // Only the end pose is set: the step derives the velocity that pushes what is in the way.
            body->setWorldTransform(BodyTransform(position, rotation));
            world.updateSingleAabb(body);
            m_movedThisStep = true;
        } else {
            Teleport(world, position, rotation);
        }
    }
    // Captured after pending moves but before drag and the solver, as the speed with which the
    // body enters the step.
    m_preStepVelocity = FromBullet(body->getLinearVelocity());
    if (!m_builtKinematic) {
        // Dividing, rather than subtracting, cannot reverse the motion for drag of zero or more:
        // speed 10 with drag 0.5 and a step of 0.02 becomes 10 / 1.01, about 9.9.
        body->setLinearVelocity(body->getLinearVelocity() / (1.0f + rigidbody.m_drag * dt));
        body->setAngularVelocity(body->getAngularVelocity() / (1.0f + rigidbody.m_angularDrag * dt));
        ClampAngularVelocity(defaultMaxAngularVelocity);
    }
}

void SimBody::FinishStep(float defaultMaxAngularVelocity) {
    btRigidBody* body = Body();
    // A kinematic body without a pending move is left alone, so its transform stays as game code
    // set it.
    if (!body || (m_builtKinematic && !m_movedThisStep)) {
        return;
    }
    if (!m_builtKinematic) {
        // The solver can add spin during the step, so the cap is applied a second time.
        ClampAngularVelocity(defaultMaxAngularVelocity);
    }
    Vector3 position;
    Quaternion rotation;
    ObjectPose(position, rotation);
    Transform& transform = ObjectTransform();
    // Writing only on a difference avoids needless changes to a resting object's transform.
    if (transform.Position() != position || transform.Rotation() != rotation) {
        transform.SetPositionAndRotation(position, rotation);
    }
    // Without this, the next SyncTransform would take the simulation's own write for a teleport.
    RecordVersion();
}

void SimBody::ClampAngularVelocity(float defaultMaxAngularVelocity) {
    btRigidBody* body = Body();
    const float own = m_rigidbody->m_maxAngularVelocity;
    // Zero is a real cap that stops all rotation; only a negative value selects the default.
    const float limit = own >= 0.0f ? own : defaultMaxAngularVelocity;
    const btVector3 angular = body->getAngularVelocity();
    const float speedSquared = angular.length2();
    if (speedSquared > limit * limit) {
        // Direction is kept: with a limit of 7, (6,0,8) has length 10 and becomes (4.2,0,5.6). The
        // test above rules out a zero length.
        body->setAngularVelocity(angular * (limit / std::sqrt(speedSquared)));
    }
}

void SimBody::RecordVersion() {
    m_version = ObjectTransform().Version();
}

// ObjectPose undoes this. With the centre of mass at (0,1,0), an unrotated object at (5,0,0) puts
// the body at (5,1,0).
btTransform SimBody::BodyTransform(Vector3 position, Quaternion rotation) const {
    return ToBullet(position, rotation) * ToBullet(m_comPosition, m_comRotation);
}

void SimBody::ObjectPose(Vector3& position, Quaternion& rotation) const {
    // The object frame is the body frame with the centre-of-mass offset taken back out.
    const btTransform& body = m_object->getWorldTransform();
    // The object's rotation comes first because the offset subtracted next is expressed in the
    // object's frame. Needs a built object, as do the accessors below.
    rotation = FromBullet(body.getRotation()) * glm::inverse(m_comRotation);
    position = FromBullet(body.getOrigin()) - rotation * m_comPosition;
}

Vector3 SimBody::Position() const {
    Vector3 position;
    Quaternion rotation;
    ObjectPose(position, rotation);
    return position;
}

Quaternion SimBody::Rotation() const {
    Vector3 position;
    Quaternion rotation;
    ObjectPose(position, rotation);
    return rotation;
}

Vector3 SimBody::WorldCenterOfMass() const {
    return FromBullet(m_object->getWorldTransform().getOrigin());
}

} // namespace engine
