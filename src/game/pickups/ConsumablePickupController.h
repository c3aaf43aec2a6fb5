#pragma once

#include "game/data/Resource.h"
#include "game/pickups/BasePickupController.h"

#include "engine/tween/Tween.h"

#include <memory>

namespace engine {
class Asset;
class GameObject;
} // namespace engine

namespace game {

// A pickup that gives its record's amount once to the player's car that touches it, and goes by itself
// after kLifetimeSeconds of real time (a pause does not keep it). Either way it reports to its patch
// exactly once, so its point is free again. Collected, it leaves its effect (sparks in the record's
// colour and a chime) where it stood.
class ConsumablePickupController : public BasePickupController {
public:
    static constexpr float kLifetimeSeconds = 10.0f;
    static constexpr float kEffectSeconds = 2.0f; // the collection effect's life

    Resource<engine::GameObject> m_collectEffect;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnConsumablePicked();

protected:
    // Hands the amount to whoever keeps it, through the hub.
    virtual void Give(int amount) = 0;
    const PowerupConfig* Config() const { return m_config; }

private:
    void KeepOwnSize();
    void Expire();
    void Go(bool collected);
    void PlayCollectEffect() const;

    const PowerupConfig* m_config = nullptr; // owned by the catalogue, which outlives every pickup
    PickupConsumed m_callback;
    engine::Tween m_delayedCall;
    std::shared_ptr<const engine::Asset> m_effectTemplate; // null until it has loaded
};

} // namespace game
