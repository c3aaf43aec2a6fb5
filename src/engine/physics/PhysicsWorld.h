#pragma once

#include "engine/core/World.h"
#include "engine/physics/ColliderPairKey.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class BulletScene;
class Collider;
class Rigidbody;
class SimBody;

// The physics of one world. Each physics tick, after every FixedUpdate, it takes over transforms
// and layers that game code changed, steps the simulation, writes the bodies' poses back to their
// objects and calls the contact hooks. Bodies enter the simulation in the order their components
// are enabled, so the same inputs give the same simulation.
// From LateUpdate to the end of Render, interpolating bodies show the pose between their last two
// steps that the frame's game time reaches, so they move every frame however few ticks it has;
// before anything else runs again they are back at their simulated poses.
class PhysicsWorld : public WorldService {
public:
    // Reads Settings/Physics (layer names, collision matrix, gravity, default angular speed).
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    const PhysicsSettings& Settings() const { return m_settings; }
    Vector3 Gravity() const { return m_settings.Gravity; }
    void SetGravity(Vector3 gravity);
    float DefaultMaxAngularVelocity() const { return m_settings.DefaultMaxAngularVelocity; }
    void SetDefaultMaxAngularVelocity(float radiansPerSecond);

    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider& a, const Collider& b) const;
    // Whether the layers the two colliders had at the last step collide and the pair is not ignored.
    bool CollidersInteract(const Collider& a, const Collider& b) const;
    // Whether two simulated objects may touch at all: some of their colliders interact, they are
    // not the same body, and the pair can be reported (a trigger beside a body, or a dynamic body).
    bool BodiesMayTouch(const SimBody& a, const SimBody& b) const;

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                 QueryTriggers triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, LayerMask layerMask,
                    RaycastHit& hit, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask,
                                         QueryTriggers triggers);
    void SyncTransforms();

    // One physics tick of the world's fixed step.
    void Step();
    // Whether bodies show their drawn poses now (from LateUpdate to the end of Render).
    bool Drawing() const { return m_drawing; }

private:
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void ForgetCollider(const Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void RigidbodyChanged(Rigidbody& rigidbody);

    // Builds whatever was added or changed since the last step, so queries and body calls see it.
    void Flush();
    void AssignNewRigidbodies();
    void AssignCollider(Collider& collider);
    void Unassign(Collider& collider);
    Rigidbody* SimulatedBodyFor(const Collider& collider) const;
    void DestroyBody(SimBody& body);
    void RebuildAll();
    // Follows layer and parent changes made since the last step.
    void SyncColliders();
    btDiscreteDynamicsWorld& Dynamics();
    void DrawBodies();
    void UndrawBodies();
    // The scene moved by -offset (outside drawing).
    void FollowOriginShift(Vector3 offset);
    // Bodies with another body below them: drawing them would move that one off its simulated pose.
    // Fills m_carriers, which keeps its storage from frame to frame.
    void FindBodiesCarryingBodies();

    World& m_world;
    bool m_drawing = false;
    PhysicsSettings m_settings;
    std::unique_ptr<BulletScene> m_scene;
    ContactTracker m_contacts;
    std::vector<Collider*> m_colliders;             // enabled colliders, each knowing its index
    std::vector<Rigidbody*> m_rigidbodies;          // enabled bodies, each knowing its index
    std::vector<std::unique_ptr<SimBody>> m_bodies; // in the order they entered the simulation
    std::vector<Collider*> m_unassigned;            // enabled colliders waiting to join a body
    std::vector<Rigidbody*> m_newRigidbodies;
    std::vector<ColliderPairKey> m_ignored; // sorted
    std::vector<const SimBody*> m_carriers;
    bool m_dirty = false;
    std::uint64_t m_syncedHierarchy = ~std::uint64_t{0}; // the world's hierarchy version SyncColliders saw
};

} // namespace engine
