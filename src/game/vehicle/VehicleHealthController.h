#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace game {

// The car's two pools of hit points on a 0..100 scale: armour soaks up each hit first and only the rest
// reaches health. Answers the hub's health and armour queries while active.
class VehicleHealthController : public engine::Component {
    ENGINE_COMPONENT(VehicleHealthController)

public:
    static constexpr float kFull = 100.0f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    float GetPlayerHealth() const { return m_health; }
    float GetPlayerArmour() const { return m_armour; }

    void OnDealDamage(float damage);
    void OnIncreaseHealth(float amount);
    void OnIncreaseArmour(float amount);
    // Development aid: the same path as any other hit.
    void DebugDamage(float damage);

private:
    void OnGameContinueRewarded();
    void Subscribe(bool add);

    float m_health = kFull;
    float m_armour = kFull;
};

} // namespace game
