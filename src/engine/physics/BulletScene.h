#pragma once

#include "engine/math/Types.h"

#include <memory>

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDbvtBroadphase;
struct btDbvtNode;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

class ContactTracker;
class PhysicsWorld;

// The Bullet world behind one physics world: its pair filter (layers, ignored pairs, which kinds of
// body may touch at all), the per-contact material mixing and the reading of contacts after a step.
class BulletScene {
public:
    explicit BulletScene(const PhysicsWorld& physics);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& Dynamics() { return *m_dynamics; }
    const btDiscreteDynamicsWorld& Dynamics() const { return *m_dynamics; }

    void Step(float dt);
    // Drops the object's pairs and finds them again through the filter (after a layer or ignore change).
    void Refilter(btCollisionObject& object);
    // Moves everything simulated by `delta` at once: poses, broadphase boxes and trees. Nothing moves
    // relative to anything else, so every pair and contact stays as it was, and no pair is searched for.
    void Translate(Vector3 delta);
    // Hands every touching point of the last step to the tracker.
    void GatherContacts(ContactTracker& tracker) const;

private:
    struct PairFilter;

    // Layers and ignored pairs decide per collider inside a body with several; the broadphase only
    // knows whole bodies.
    static bool ChildShapesInteract(const btCollisionShape* first, const btCollisionShape* second);
    static void TranslateTree(btDbvtNode* node, Vector3 delta);

    std::unique_ptr<btDefaultCollisionConfiguration> m_configuration;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::unique_ptr<PairFilter> m_filter;
};

} // namespace engine
