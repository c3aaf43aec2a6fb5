/*
 * Holds a rigid body component's settings and passes gameplay calls on to its simulated body.
 * Calls that need the body go through Live(), which first lets the physics world build pending
 * changes and gives null when there is no body. Some setters ask for a rebuild through Rebuild(),
 * others apply their value to the live body at once. Without a body, velocities are kept in fields
 * and forces are dropped. OnEnable and OnDisable set and clear m_physics, which decides whether
 * the component is simulated at all.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SimBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

// The world inertia tensor times v: what turns an angular acceleration into a torque.
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v) {
    // Bullet keeps the inverse inertia as a diagonal in the body's own axes, so the vector is
    // turned into those axes, scaled and turned back. An inverse of 0.5 means an inertia of 2, so
    // an acceleration of 3 about that axis needs a torque of 6.
    const btVector3& inverse = body.getInvInertiaDiagLocal();
    // An inverse of zero stands for an axis that torque cannot turn; it gives zero torque instead
    // of a division by zero.
    auto invert = [](btScalar x) { return x > 0 ? 1 / x : btScalar(0); };
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 local = v * basis; // into the body's axes
    const btVector3 scaled(local.x() * invert(inverse.x()), local.y() * invert(inverse.y()),
                           local.z() * invert(inverse.z()));
    return basis * scaled;
}

} // namespace

void Rigidbody::SetMass(float mass) {
    // Zero and negative masses are raised to the minimum.
    m_mass = std::max(mass, kMinimumMass);
    Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // Setting the same value again costs no rebuild.
    if (m_useGravity != useGravity) {
        m_useGravity = useGravity;
        Rebuild();
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (m_isKinematic != isKinematic) {
        m_isKinematic = isKinematic;
        Rebuild();
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (m_constraints != constraints) {
        // Stored before Live(), whose flush may build the body from these fields.
        m_constraints = constraints;
        if (Live()) {
            m_body->ApplyMotionSettings();
        }
    }
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    m_collisionDetection = mode;
    if (Live()) {
        m_body->ApplyMotionSettings();
    }
}

float Rigidbody::MaxAngularVelocity() const {
    // A negative field means that the body has no limit of its own and follows the world's
    // default, or the built-in default while disabled.
    if (m_maxAngularVelocity >= 0.0f) {
        return m_maxAngularVelocity;
    }
    return m_physics ? m_physics->DefaultMaxAngularVelocity() : PhysicsSettings{}.DefaultMaxAngularVelocity;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Clamping keeps a given limit from turning negative, which would select the default instead.
    m_maxAngularVelocity = std::max(0.0f, radiansPerSecond);
}

Vector3 Rigidbody::CenterOfMass() const {
    // An automatic centre is known to the built body, so without one the stored value is returned.
    return m_automaticCenterOfMass && Live() ? m_body->LocalCenterOfMass() : m_centerOfMass;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // A centre given by hand ends automatic mode until ResetCenterOfMass() is called.
    m_automaticCenterOfMass = false;
    m_centerOfMass = local;
    Rebuild();
}

void Rigidbody::ResetCenterOfMass() {
    m_automaticCenterOfMass = true;
    Rebuild();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return Live() ? m_body->WorldCenterOfMass() : GetTransform().TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::Velocity() const {
    const btRigidBody* body = Live();
    return body ? FromBullet(body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (btRigidBody* body = Live()) {
        // A live kinematic body ignores the new velocity, and it is not stored for later either.
        if (!m_isKinematic) {
            // The factor removes motion along locked axes: (3, 4, 5) with a factor of (1, 0, 1)
            // becomes (3, 0, 5).
            body->setLinearVelocity(ToBullet(velocity) * body->getLinearFactor());
        }
    } else {
        m_velocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = Live();
    return body ? FromBullet(body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (btRigidBody* body = Live()) {
        if (!m_isKinematic) {
            body->setAngularVelocity(ToBullet(velocity) * body->getAngularFactor());
        }
    } else {
        m_angularVelocity = velocity;
    }
}

Vector3 Rigidbody::Position() const {
    return Live() ? m_body->Position() : GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    return Live() ? m_body->Rotation() : GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    // The drawn pose must end first, so that the new position replaces the simulated pose rather
    // than one shown between steps.
    ShowSimulatedPose();
    GetTransform().SetPosition(position);
    if (Live()) {
        m_body->Teleport(m_physics->Dynamics(), position, m_body->Rotation());
    }
}

void Rigidbody::SetRotation(Quaternion rotation) {
    ShowSimulatedPose();
    GetTransform().SetRotation(rotation);
    if (Live()) {
        // The rotation is read back from the transform, so body and transform agree on it, while
        // the body keeps its simulated position.
        m_body->Teleport(m_physics->Dynamics(), m_body->Position(), GetTransform().Rotation());
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    // Nothing moves yet: the target is just recorded, and a later call replaces it.
    m_movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    // Normalized because a quaternion of another length is not a pure rotation.
    m_moveRotation = glm::normalize(rotation);
}

void Rigidbody::SetDrawnPosition(Vector3 position) {
    if (!m_physics) {
        return; // not simulated: its transform is its pose
    }
    // Outside drawing, objects must stand at their simulated poses, so a drawn position there is
    // treated as a caller's error.
    if (!m_physics->Drawing()) {
        throw std::logic_error(GetGameObject().Name() +
                               ": a drawn position can only be set from LateUpdate to the end of Render");
    }
    if (m_body) { // not Live(): drawing must not build pending bodies early
        m_body->DrawAt(position);
    }
}

void Rigidbody::ShowSimulatedPose() {
    if (Live()) {
        m_body->Undraw();
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || m_isKinematic) {
        return;
    }
    const btVector3 f = ToBullet(force);
    // Force and Acceleration act over the coming step, the other two change the velocity at once.
    // Multiplying by the mass cancels the body's own division by it. For a mass of 2, a value of
    // 10 and a step of 0.02, the velocity changes by 0.1 with Force, 0.2 with Acceleration, 5 with
    // Impulse and 10 with VelocityChange.
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(f * SimulatedMass());
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(f * SimulatedMass());
        break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // The force is given in the body's axes and turned by its simulated rotation, not by a drawn
    // one.
    AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || m_isKinematic) {
        return;
    }
    // Bullet takes the point relative to the centre of mass, not in world space. A force whose
    // line passes through the centre gives no spin.
    const btVector3 arm = ToBullet(position) - body->getCenterOfMassPosition();
    const btVector3 f = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        body->applyForce(f * SimulatedMass(), arm);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        body->applyImpulse(f * SimulatedMass(), arm);
        break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* body = Live();
    if (!body || m_isKinematic) {
        return;
    }
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Resistance to turning can differ from axis to axis, so the mass cannot serve here; the
        // inertia tensor turns the wanted angular acceleration into a torque.
        body->applyTorque(InertiaTimes(*body, t));
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        body->applyTorqueImpulse(InertiaTimes(*body, t));
        break;
    }
}

void Rigidbody::Describe(FieldVisitor& visitor) {
    visitor.Field("Mass", m_mass);
    visitor.Field("Drag", m_drag);
    visitor.Field("AngularDrag", m_angularDrag);
    visitor.Field("UseGravity", m_useGravity);
    visitor.Field("IsKinematic", m_isKinematic);
    visitor.Field("Interpolate", m_interpolate);
    // The flags travel through the visitor as a list of bit numbers: bits 1 and 4, a value of 18,
    // become the list 1, 4.
    std::vector<RigidbodyConstraint> frozen;
    for (int bit = 0; bit < 6; ++bit) {
        if (HasAny(m_constraints, static_cast<RigidbodyConstraints>(1u << bit))) {
            frozen.push_back(static_cast<RigidbodyConstraint>(bit));
        }
    }
    visitor.Field("Constraints", frozen);
    // The flags are rebuilt from the list as the visitor left it, so a visitor that changes the
    // list changes the constraints. A repeated entry does no harm, since the bits are combined
    // with OR.
    m_constraints = RigidbodyConstraints::None;
    for (RigidbodyConstraint constraint : frozen) {
        m_constraints = m_constraints | static_cast<RigidbodyConstraints>(1u << static_cast<int>(constraint));
    }
    visitor.Field("CollisionDetection", m_collisionDetection);
    visitor.Field("MaxAngularVelocity", m_maxAngularVelocity);
    visitor.Field("AutomaticCenterOfMass", m_automaticCenterOfMass);
    visitor.Field("CenterOfMass", m_centerOfMass);
}

void Rigidbody::OnEnable() {
    m_physics = &GetWorld().Service<PhysicsWorld>();
    m_physics->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // Removal needs the pointer, so it is cleared afterwards; from then on Live() returns null.
    m_physics->RemoveRigidbody(*this);
    m_physics = nullptr;
}

btRigidBody* Rigidbody::Live() const {
    if (!m_physics) {
        return nullptr;
    }
    // The flush can create or replace the body, so m_body is read after it. For the same reason, a
    // returned pointer should not be kept across later changes.
    m_physics->Flush();
    return m_body ? m_body->Body() : nullptr;
}

void Rigidbody::Rebuild() {
    // While disabled there is nothing to rebuild, and the new value simply stays in its field.
    if (m_physics) {
        m_physics->RigidbodyChanged(*this);
    }
}

} // namespace engine
