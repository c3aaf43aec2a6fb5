#pragma once

#include "game/enemies/EnemyState.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

class BaseWeaponController;

// The helicopter: each frame it fires its gun at the player when close enough, then flies at a fixed
// altitude towards a point held at an offset from the player, turning towards it and rolling as it turns.
// The turn is a fixed angle per frame, not per second; the flight speed is per second.
class HeliVehicleController : public engine::Component {
    ENGINE_COMPONENT(HeliVehicleController)

public:
    float m_maxSpeed = 0.0f;         // units per second, and the cap of the forward velocity
    float m_maxAngularSpeeed = 0.0f; // degrees per frame at full steer
    float m_thrust = 0.0f;           // -1..1, worked out every frame: how far the nose is pitched
    float m_yaw = 0.0f;              // -1..1, worked out every frame: the steer
    engine::Ref<engine::Rigidbody> m_rigidbody;
    float m_altitude = 0.0f;             // world height the helicopter is held at
    engine::Vector3 m_chaseOffset{0.0f}; // where to fly, in the player's local space
    // Degrees: the pitch at full thrust, the yaw added every frame, the roll at full steer.
    engine::Vector3 m_rotationOffset{30.0f, 0.0f, 30.0f};
    EnemyState CurrentState = EnemyState::persuit; // designer's label; not read
    game::AttackConfig AttackConfig;
    engine::Ref<BaseWeaponController> GattlingGun;

    void Describe(engine::FieldVisitor& v) override;
    void Update() override;

    static engine::Transform* GetPlayerTarget();
    // The player's position plus the offset turned and scaled by the player (not moved).
    engine::Vector3 GetCorrectedTargetPosition() const;
    // The sine of the bearing to the corrected target: positive to the right, 0 when on top of it.
    float GetSteer() const;

private:
    void Fire(const engine::Transform& player);
    void HandleMovement();
};

} // namespace game
