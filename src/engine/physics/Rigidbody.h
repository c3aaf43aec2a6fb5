#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <optional>

class btRigidBody;

namespace engine {

class PhysicsWorld;
class SimBody;

// How AddForce and AddTorque read their argument.
ENGINE_ENUM(ForceMode,
            Force,         // mass x units per second squared, spread over the next step
            Acceleration,  // units per second squared, whatever the mass, over the next step
            Impulse,       // mass x units per second, at once
            VelocityChange // units per second, at once, whatever the mass
)

// Continuous sweeps stop fast bodies from passing through thin walls between two steps.
ENGINE_ENUM(CollisionDetectionMode, Discrete, Continuous)

// One frozen degree of freedom, in world axes; designer data lists them by name.
ENGINE_ENUM(RigidbodyConstraint, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
            FreezeRotationY, FreezeRotationZ)

// A set of RigidbodyConstraint values as bits (bit n is the member numbered n).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u << 0,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

// A body moved by the simulation: its object's transform is written after every step, and a transform
// moved by game code is taken over (teleported) before the next. Colliders on its object and on
// descendants without a body of their own move with it. Velocities are in units and radians per
// second, in world axes.
// An interpolating body that the simulation moves is drawn between its last two steps: from
// LateUpdate to the end of Render its transform shows where it is at the frame's game time, so it
// moves smoothly at any time scale; everywhere else the transform holds the simulated pose.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    float Mass() const { return m_mass; }
    void SetMass(float mass);
    // Linear damping: each step multiplies the velocity by 1 / (1 + drag x step).
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = drag; }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = drag; }
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    // A kinematic body is moved only by game code and pushes dynamic bodies it meets.
    bool IsKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool Interpolate() const { return m_interpolate; }
    void SetInterpolate(bool interpolate) { m_interpolate = interpolate; }
    CollisionDetectionMode CollisionDetection() const { return m_collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode mode);
    // Radians per second; without a value of its own the body follows the physics default.
    float MaxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);
    // In the object's local frame; worked out from the colliders unless set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);

    // The object pose as the simulation has it.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports the body and its object now; velocities are kept.
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    // A kinematic body travels there during the next step, pushing what it meets; a dynamic one is
    // placed there at the start of the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // Shows the object at `position` until the frame's Render is over, without moving the body: for a
    // body that is drawn riding on another. Only from LateUpdate to the end of Render.
    void SetDrawnPosition(Vector3 position);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void Describe(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class SimBody;

    // The simulated body with every pending change built in; null while the component is inactive.
    btRigidBody* Live() const;
    // A teleport from game code starts from the simulated pose, not the drawn one.
    void ShowSimulatedPose();
    // A setting that needs the Bullet body rebuilt changed.
    void Rebuild();
    // A zero or negative mass in data would make Bullet treat the body as static.
    float SimulatedMass() const { return m_mass > kMinimumMass ? m_mass : kMinimumMass; }

    static constexpr float kMinimumMass = 1e-7f;

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_interpolate = true;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    CollisionDetectionMode m_collisionDetection = CollisionDetectionMode::Discrete;
    float m_maxAngularVelocity = -1.0f; // negative: the physics default
    bool m_automaticCenterOfMass = true;
    Vector3 m_centerOfMass{0.0f};

    // Kept while the body is not simulated, and handed over when it is built.
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};
    std::optional<Vector3> m_movePosition;
    std::optional<Quaternion> m_moveRotation;

    PhysicsWorld* m_physics = nullptr;
    SimBody* m_body = nullptr;
    size_t m_registryIndex = 0;
};

} // namespace engine
