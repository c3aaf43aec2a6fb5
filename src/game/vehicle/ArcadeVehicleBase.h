#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicMaterial.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Rigidbody;
class SphereCollider;
class Transform;
} // namespace engine

namespace game {

ENGINE_ENUM(MovementMode, Velocity, AngularVelocity)
// The designer-facing names of the two ways of finding the ground.
ENGINE_ENUM(groundCheck, rayCast, sphereCaste)

// The arcade driving model every ground vehicle shares: a ball (`rb`) rolls on the ground and carries
// the visible car body (`carBody`), which is turned by torque, tilted to follow the ground and dressed
// with steering and spinning wheels, a leaning body, an engine sound and a skid sound. Grip comes from
// a physics material whose dynamic friction follows a curve of the sideways speed. The player's car
// and the pursuers differ only in where their inputs come from and in a few details (the overrides).
class ArcadeVehicleBase : public engine::Component {
public:
    static constexpr float kDriftSpeed = 10.0f; // units per second of sideways speed
    static constexpr float kInputDeadZone = 0.1f;
    static constexpr float kRollingSpeed = 1.0f; // units per second of forward speed that allow steering
    static constexpr float kWheelLock = 30.0f;   // degrees of front-wheel yaw at full steering
    static constexpr float kNoseUp = 5.0f;       // degrees of body pitch at top speed
    static constexpr float kAngularModeMaxSpin = 100.0f; // radians per second

    MovementMode movementMode = MovementMode::Velocity;
    groundCheck GroundCheck = groundCheck::rayCast;
    engine::LayerMask drivableSurface = engine::Physics::kDefaultRaycastLayers;
    float MaxSpeed = 30.0f;                 // units per second; the divisor of every speed ratio
    float accelaration = 10.0f;             // how fast the drive closes on its target (see FixedUpdate)
    float turn = 1.0f;                      // steering torque factor
    engine::Ref<engine::Rigidbody> rb;      // the rolling ball, with a sphere collider
    engine::Ref<engine::Rigidbody> carBody; // the body that is turned and tilted
    engine::RaycastHit hit;                 // the last ground check's result
    engine::AnimationCurve frictionCurve;   // sideways-speed ratio to dynamic friction
    engine::AnimationCurve turnCurve;       // speed ratio to steering strength
    // Driven every physics tick; handed to the ball's collider, so each vehicle owns its own.
    std::shared_ptr<engine::PhysicMaterial> frictionMaterial = std::make_shared<engine::PhysicMaterial>();
    engine::Ref<engine::Transform> BodyMesh;
    std::vector<engine::Ref<engine::Transform>> FrontWheels =
        std::vector<engine::Ref<engine::Transform>>(2); // steered; each one's first child spins
    std::vector<engine::Ref<engine::Transform>> RearWheels =
        std::vector<engine::Ref<engine::Transform>>(2); // the first two spin
    engine::Vector3 carVelocity{0.0f}; // the body's velocity in its own axes (x sideways, z forward)
    float BodyTilt = 5.0f;             // degrees of body roll per unit of steering, 0..10
    engine::Ref<engine::AudioSource> engineSound;
    float minPitch = 0.6f; // engine pitch at rest, 0..1
    float MaxPitch = 1.8f; // engine pitch at top speed, 1..3
    engine::Ref<engine::AudioSource> SkidSound;
    float skidWidth = 0.3f;       // units; the skid trail's width, set in code
    float radius = 0.5f;          // the ball's collider radius as of the first frame
    engine::Vector3 origin{0.0f}; // where the last ground check started

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // Whether the ball touches drivable ground; refreshes `hit` and `origin`.
    bool grounded();
    // Sliding sideways fast on the ground.
    bool IsDrifting();

    // The inputs as the driving model reads them.
    virtual float SteeringInput() const = 0;
    virtual float ThrottleInput() const = 0;
    virtual float BrakeInput() const = 0;

protected:
    // Called each airborne tick after the body straightens.
    virtual void AirborneStep(float) {}
    // Degrees the body rolls towards while rolling forward.
    virtual float BodyRoll() const = 0;

    void Visuals();
    void AudioManager();
    // False (and the reason logged once) when the template left out something the model needs.
    bool Ready() const { return !m_broken; }

private:
    // One ground check's question: asked again before anything has moved, it has the same answer.
    struct GroundQuery {
        double PhysicsTime = -1.0;
        engine::Vector3 Ball{0.0f};
        engine::Vector3 Down{0.0f};
        float Reach = 0.0f;
        float CastRadius = 0.0f;
        engine::LayerMask Mask = 0;
        groundCheck Check = groundCheck::rayCast;

        friend bool operator==(const GroundQuery&, const GroundQuery&) = default;
    };

    // Steering, brake and drive, then ground alignment; or, airborne, the straightening. `heading` is
    // the body's rotation as the tick began.
    void DriveOnGround(float dt, engine::Quaternion heading);
    void FlyStraight(float dt, engine::Quaternion heading);
    void ApplyFriction();
    void Steer(float throttle, float speedRatio);
    void Drive(float throttle, float dt, engine::Quaternion heading);
    void AlignBody(engine::Quaternion current, engine::Vector3 up, float fraction);
    void SpinWithBall(engine::Transform& wheel) const;
    void CheckSetup();

    std::vector<std::string> m_drivableLayers; // designer names behind drivableSurface
    engine::Ref<engine::SphereCollider> m_ball;
    bool m_broken = false;
    float m_steeringSign = 1.0f; // -1 while rolling backwards
    GroundQuery m_lastQuery;
    bool m_lastGrounded = false;
};

} // namespace game
