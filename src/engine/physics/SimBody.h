#pragma once

#include "engine/math/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btTransform;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One Bullet collision object: a rigid body with the solid colliders attached to it, or a single
// static or trigger collider. The physics world owns these; Bullet objects point back here.
class SimBody {
public:
    // A rigid body; its colliders are attached before it is built.
    explicit SimBody(Rigidbody& rigidbody);
    // A static or trigger collider on its own; `follows` is the body a trigger moves with, if any.
    SimBody(Collider& collider, Rigidbody* follows);
    ~SimBody();
    SimBody(const SimBody&) = delete;
    SimBody& operator=(const SimBody&) = delete;

    // The body simulated here (rigid-body kind) or the one a trigger follows; null for a static collider.
    Rigidbody* GetRigidbody() const { return m_rigidbody; }
    bool IsRigidbodyKind() const { return m_ownsRigidbody; }
    // Simulated and not kinematic, as last built.
    bool IsDynamic() const { return m_ownsRigidbody && !m_builtKinematic; }
    bool IsTrigger() const { return m_builtTrigger; }
    const std::vector<Collider*>& Colliders() const { return m_colliders; }
    // The collider behind a Bullet child index (-1 or any index of a body with a single shape).
    Collider* ColliderAt(int childIndex) const;
    btCollisionObject* Object() const { return m_object.get(); }
    // Null for a static or trigger collider.
    btRigidBody* Body() const;

    void Attach(Collider& collider);
    // Takes the body out of the Bullet world; it is built again without the collider.
    void Detach(Collider& collider, btDiscreteDynamicsWorld& world);
    bool NeedsBuild() const { return m_needsBuild; }
    void MarkForBuild() { m_needsBuild = true; }
    // (Re)creates the Bullet object at the object's pose and adds it to the world. Velocities carry over.
    void Build(btDiscreteDynamicsWorld& world, Vector3 gravity);
    void RemoveFromWorld(btDiscreteDynamicsWorld& world);
    bool InWorld() const { return m_inWorld; }
    // True when a rigid body on an ancestor moves this one's object too.
    bool IsNested() const { return m_nested; }

    // Takes over a transform that game code moved since the last step (a teleport). False when the
    // shape has to be built again first.
    bool SyncTransform(btDiscreteDynamicsWorld& world);
    // Applies pending moves, drag and the angular speed cap before a step of `dt` seconds.
    void PrepareStep(btDiscreteDynamicsWorld& world, float dt, float defaultMaxAngularVelocity);
    // Writes the simulated pose to the object after a step.
    void FinishStep(float defaultMaxAngularVelocity);
    Vector3 PreStepVelocity() const { return m_preStepVelocity; }

    // Object pose as the simulation has it.
    void ObjectPose(Vector3& position, Quaternion& rotation) const;
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Moves the body now, keeping its velocities.
    void Teleport(btDiscreteDynamicsWorld& world, Vector3 position, Quaternion rotation);
    Vector3 WorldCenterOfMass() const;
    Vector3 LocalCenterOfMass() const { return m_comPosition; }
    // Recomputes the constraint factors and the continuous-collision sweep from the component.
    void ApplyMotionSettings();

    // Drawing between steps: the object shows a pose between the last two steps, `fraction` of the way
    // from the pose the last step started at (or a teleport put it at) to the simulated one. Skipped
    // while game code has moved the object since the simulation last matched it.
    void Draw(float fraction);
    // Shows the object at `position` until Undraw, leaving the simulation where it is.
    void DrawAt(Vector3 position);
    // Puts the object back at its simulated pose, unless game code moved it meanwhile.
    void Undraw();
    // The scene and the whole Bullet world moved by -offset. An object that moved with them keeps its
    // body as it is (drawing goes on from the moved start, so it shows no jump); one that stayed, or
    // that game code moved as well, is taken over as a teleport.
    void FollowShift(btDiscreteDynamicsWorld& world, Vector3 offset);

private:
    Transform& ObjectTransform() const;
    btTransform BodyTransform(Vector3 position, Quaternion rotation) const;
    void BuildRigidbody(Vector3 gravity);
    void BuildCollider();
    // Builds the shapes of the attached colliders and the body frame; returns the shape to simulate.
    btCollisionShape* MakeShapes(Vector3& inertia);
    bool CollidersMoved() const;
    void ClampAngularVelocity(float defaultMaxAngularVelocity);
    void RecordVersion();
    bool Drawable() const;
    // A teleport: drawing starts again from the new position or rotation, so the jump is not smeared.
    void RestartDrawing(bool position, bool rotation);
    // Keeps the object's local pose aside before its transform shows a drawn pose.
    bool Hold();

    Rigidbody* m_rigidbody;
    bool m_ownsRigidbody;
    std::vector<Collider*> m_colliders;
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::unique_ptr<btCollisionShape> m_placeholder; // a body without solid colliders still needs a shape
    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btCollisionObject> m_object;
    Vector3 m_comPosition{0.0f}; // the Bullet body's frame within the object's (unscaled) frame
    Quaternion m_comRotation = kIdentityRotation;
    std::uint64_t m_version = 0; // object transform version the simulation last matched
    bool m_needsBuild = true;
    bool m_inWorld = false;
    bool m_builtKinematic = false;
    bool m_builtTrigger = false;
    bool m_nested = false;
    bool m_movedThisStep = false;
    Vector3 m_preStepVelocity{0.0f};

    // Where drawing starts: the object pose when the last step began, or where a teleport put it.
    Vector3 m_drawFromPosition{0.0f};
    Quaternion m_drawFromRotation = kIdentityRotation;
    // The local pose the simulation matches, kept while the transform shows a drawn one.
    bool m_drawn = false;
    Vector3 m_heldPosition{0.0f};
    Quaternion m_heldRotation = kIdentityRotation;
    std::uint64_t m_drawnVersion = 0;
};

} // namespace engine
