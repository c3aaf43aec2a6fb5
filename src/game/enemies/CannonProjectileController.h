#pragma once

#include "game/enemies/BaseProjectileController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// An unguided shell: thrown once at 2.5 times the distance to the player, stopped by the first tagged
// object it touches (only the player takes damage), and gone 5 s of real time after launch.
class CannonProjectileController : public BaseProjectileController {
    ENGINE_COMPONENT(CannonProjectileController)

public:
    static constexpr float kLaunchSpeedPerUnit = 2.5f;
    static constexpr float kLifeSeconds = 5.0f;
    static constexpr float kStoppedSeconds = 3.0f;

    WeaponType GetWeaponType() const override { return WeaponType::Cannon; }
    void SetTarget(engine::Vector3 direction, HitCallback callback) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool m_stopped = false;
};

} // namespace game
