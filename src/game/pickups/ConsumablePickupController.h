#pragma once

#include "game/pickups/BasePickupController.h"

#include "engine/tween/Tween.h"

namespace game {

// A pickup that gives its record's amount once to the player's car that touches it, and goes by itself
// after kLifetimeSeconds of real time (a pause does not keep it). Either way it reports to its patch
// exactly once, so its point is free again.
class ConsumablePickupController : public BasePickupController {
public:
    static constexpr float kLifetimeSeconds = 10.0f;

    void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnConsumablePicked();

protected:
    // Hands the amount to whoever keeps it, through the hub.
    virtual void Give(int amount) = 0;
    const PowerupConfig* Config() const { return m_config; }

private:
    void Expire();
    void Go(bool collected);

    const PowerupConfig* m_config = nullptr; // owned by the catalogue, which outlives every pickup
    PickupConsumed m_callback;
    engine::Tween m_delayedCall;
};

} // namespace game
