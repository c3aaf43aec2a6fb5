#include "game/vehicle/ArcadeVehicleBase.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace game {
namespace {

constexpr engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kGroundReach = 0.2f;     // units below the ball that still count as ground
constexpr float kCastPadding = 0.1f;     // the sphere cast is this much wider than the ball
constexpr float kFrictionScale = 100.0f; // sideways speed at which the friction curve's time is 1
constexpr float kTorqueScale = 100.0f;
constexpr float kGroundAlign = 0.12f; // share of the way to the ground's slope per tick
constexpr float kAirAlign = 0.02f;    // share of the way to level per airborne tick
constexpr float kWheelTurn = 0.1f;    // share of the way to the steered yaw per frame
constexpr float kBodyLean = 0.05f;    // share of the way to the leaning pose per frame

} // namespace

void ArcadeVehicleBase::Describe(engine::FieldVisitor& v) {
    v.Field("movementMode", movementMode);
    v.Field("GroundCheck", GroundCheck);
    v.Field("drivableSurface", m_drivableLayers);
    v.Field("MaxSpeed", MaxSpeed);
    v.Field("accelaration", accelaration);
    v.Field("turn", turn);
    v.Field("rb", rb);
    v.Field("carBody", carBody);
    v.Field("frictionCurve", frictionCurve);
    v.Field("turnCurve", turnCurve);
    v.Field("frictionMaterial", *frictionMaterial);
    v.Field("BodyMesh", BodyMesh);
    v.Field("FrontWheels", FrontWheels);
    v.Field("RearWheels", RearWheels);
    v.Field("BodyTilt", BodyTilt);
    v.Field("engineSound", engineSound);
    v.Field("minPitch", minPitch);
    v.Field("MaxPitch", MaxPitch);
    v.Field("SkidSound", SkidSound);
}

void ArcadeVehicleBase::Awake() {
    CheckSetup();
    if (m_broken) {
        return;
    }
    m_ball = rb->GetGameObject().GetComponent<engine::SphereCollider>();
    m_ball->SetSharedMaterial(frictionMaterial);
}

// A broken template leaves the car standing with one error line instead of failing every tick.
void ArcadeVehicleBase::CheckSetup() {
    std::string missing;
    auto need = [&missing](bool present, const std::string& what) {
        if (!present) {
            missing += missing.empty() ? what : ", " + what;
        }
    };
    if (!m_drivableLayers.empty()) {
        std::string unknown;
        drivableSurface = engine::Layers::Mask(m_drivableLayers, unknown);
        need(unknown.empty(), "drivableSurface layers that exist (not " + unknown + ")");
    }
    need(rb && rb->GetGameObject().GetComponent<engine::SphereCollider>(), "rb with a SphereCollider");
    need(static_cast<bool>(carBody), "carBody");
    need(static_cast<bool>(BodyMesh), "BodyMesh");
    need(RearWheels.size() >= 2 && RearWheels[0] && RearWheels[1], "two RearWheels");
    for (const auto& wheel : FrontWheels) {
        need(static_cast<bool>(wheel), "every FrontWheels entry");
    }
    need(static_cast<bool>(engineSound), "engineSound");
    need(static_cast<bool>(SkidSound), "SkidSound");
    need(MaxSpeed > 0.0f, "a positive MaxSpeed");
    if (!missing.empty()) {
        m_broken = true;
        engine::Log::Error("{}: the vehicle cannot drive without {}", DebugName(), missing);
    }
}

void ArcadeVehicleBase::Start() {
    if (m_broken || !m_ball) {
        return;
    }
    radius = m_ball->Radius();
    if (movementMode == MovementMode::AngularVelocity) {
        engine::Physics::SetDefaultMaxAngularVelocity(kAngularModeMaxSpin);
    }
}

// A car that is not driven stands: it neither slides nor skids, so its drift effects stop with it.
void ArcadeVehicleBase::OnDisable() {
    carVelocity = engine::Vector3(0.0f);
    if (SkidSound) {
        SkidSound->Mute = true;
    }
}

bool ArcadeVehicleBase::grounded() {
    if (m_broken || !m_ball) {
        return false;
    }
    const float r = m_ball->Radius();
    const engine::Vector3 ball = rb->Position();
    const GroundQuery query{GetWorld().GetClock().FixedTime,
                            ball,
                            GroundCheck == groundCheck::sphereCaste ? -GetTransform().Up() : -kUp,
                            r + kGroundReach,
                            radius + kCastPadding,
                            drivableSurface,
                            GroundCheck};
    // The skid marks and the sounds ask again within the same physics tick; the world has not moved since.
    if (query == m_lastQuery) {
        return m_lastGrounded;
    }
    m_lastQuery = query;
    origin = ball + kUp * r;
    switch (GroundCheck) {
    case groundCheck::sphereCaste:
        m_lastGrounded = engine::Physics::SphereCast(origin, query.CastRadius, query.Down, query.Reach,
                                                     drivableSurface, hit);
        break;
    case groundCheck::rayCast:
        m_lastGrounded = engine::Physics::Raycast(ball, query.Down, query.Reach, drivableSurface, hit);
        break;
    default:
        m_lastGrounded = false;
        break;
    }
    return m_lastGrounded;
}

bool ArcadeVehicleBase::IsDrifting() {
    return std::abs(carVelocity.x) > kDriftSpeed && grounded();
}

void ArcadeVehicleBase::FixedUpdate() {
    if (m_broken) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    const engine::Quaternion heading = carBody->Rotation();
    carVelocity = engine::Inverse(heading) * carBody->Velocity();
    ApplyFriction();
    if (grounded()) {
        DriveOnGround(dt, heading);
    } else {
        FlyStraight(dt, heading);
    }
}

// A sideways speed of exactly 0 leaves the friction as it was.
void ArcadeVehicleBase::ApplyFriction() {
    if (carVelocity.x != 0.0f) {
        frictionMaterial->DynamicFriction = frictionCurve.Evaluate(std::abs(carVelocity.x / kFrictionScale));
    }
}

void ArcadeVehicleBase::DriveOnGround(float dt, engine::Quaternion heading) {
    const float throttle = ThrottleInput();
    Steer(throttle, turnCurve.Evaluate(engine::Magnitude(carVelocity) / MaxSpeed));
    rb->SetConstraints(BrakeInput() > kInputDeadZone ? engine::RigidbodyConstraints::FreezeRotationX
                                                     : engine::RigidbodyConstraints::None);
    Drive(throttle, dt, heading);
    AlignBody(heading, hit.Normal, kGroundAlign);
}

// No steering while standing still without throttle; rolling backwards inverts it.
void ArcadeVehicleBase::Steer(float throttle, float speedRatio) {
    const bool forward = throttle > kInputDeadZone || carVelocity.z > kRollingSpeed;
    const bool backward = throttle < -kInputDeadZone || carVelocity.z < -kRollingSpeed;
    if (!forward && !backward) {
        return;
    }
    // Pinned against a wall the forward speed jitters about 0; the sign turns over only once the car
    // clearly rolls the other way, so steering away from the wall keeps one direction.
    if (carVelocity.z > kRollingSpeed) {
        m_steeringSign = 1.0f;
    } else if (carVelocity.z < -kRollingSpeed) {
        m_steeringSign = -1.0f;
    }
    carBody->AddTorque(kUp * (SteeringInput() * m_steeringSign * turn * kTorqueScale * speedRatio),
                       engine::ForceMode::Force);
}

void ArcadeVehicleBase::Drive(float throttle, float dt, engine::Quaternion heading) {
    switch (movementMode) {
    case MovementMode::Velocity:
        if (std::abs(throttle) > kInputDeadZone && BrakeInput() < kInputDeadZone) {
            const engine::Vector3 target =
                heading * engine::Vector3(0.0f, 0.0f, 1.0f) * (throttle * MaxSpeed);
            rb->SetVelocity(engine::Lerp(rb->Velocity(), target, engine::Clamp01(accelaration / 10.0f * dt)));
        }
        break;
    case MovementMode::AngularVelocity:
        if (std::abs(throttle) > kInputDeadZone) {
            const engine::Vector3 target =
                heading * engine::Vector3(1.0f, 0.0f, 0.0f) * (throttle * MaxSpeed / radius);
            rb->SetAngularVelocity(
                engine::Lerp(rb->AngularVelocity(), target, engine::Clamp01(accelaration * dt)));
        }
        break;
    }
}

void ArcadeVehicleBase::FlyStraight(float dt, engine::Quaternion heading) {
    AlignBody(heading, kUp, kAirAlign);
    AirborneStep(dt);
}

// Turns the body's up towards `up` by `fraction` of the way, through the body so the step is simulated.
void ArcadeVehicleBase::AlignBody(engine::Quaternion current, engine::Vector3 up, float fraction) {
    const engine::Quaternion level = engine::FromToRotation(current * kUp, up) * current;
    carBody->MoveRotation(engine::Slerp(current, level, fraction));
}

void ArcadeVehicleBase::Visuals() {
    const float wheelYaw = SteeringInput() * kWheelLock;
    for (const auto& wheel : FrontWheels) {
        const engine::Vector3 euler = wheel->LocalEulerAngles();
        const engine::Quaternion steered = engine::Euler(euler.x, wheelYaw, euler.z);
        wheel->SetLocalRotation(engine::Slerp(wheel->LocalRotation(), steered, kWheelTurn));
        if (wheel->ChildCount() > 0) {
            SpinWithBall(wheel->GetChild(0));
        }
    }
    SpinWithBall(*RearWheels[0]);
    SpinWithBall(*RearWheels[1]);

    engine::Quaternion lean = engine::kIdentityRotation;
    if (carVelocity.z > kRollingSpeed) {
        const float pitch = -kNoseUp * engine::Clamp01(carVelocity.z / MaxSpeed);
        lean = engine::Euler(pitch, BodyMesh->LocalEulerAngles().y, BodyRoll());
    }
    BodyMesh->SetLocalRotation(engine::Slerp(BodyMesh->LocalRotation(), lean, kBodyLean));
}

void ArcadeVehicleBase::SpinWithBall(engine::Transform& wheel) const {
    wheel.SetLocalRotation(rb->GetTransform().LocalRotation());
}

// Reversing raises the pitch like driving forward; above top speed it stays at the maximum.
void ArcadeVehicleBase::AudioManager() {
    engineSound->Pitch =
        minPitch + (MaxPitch - minPitch) * engine::Clamp01(std::abs(carVelocity.z) / MaxSpeed);
    SkidSound->Mute = !(std::abs(carVelocity.x) > kDriftSpeed && grounded());
}

} // namespace game
