#pragma once

#include "game/pickups/ConsumablePickupController.h"

#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Restores the player's armour by its record's amount (the car caps it); its icon wears the record's
// colour.
class ArmourPickup : public ConsumablePickupController {
    ENGINE_COMPONENT(ArmourPickup)

public:
    engine::Ref<engine::SpriteRenderer> m_icon;

    void Describe(engine::FieldVisitor& v) override;
    void Initialize(const PowerupConfig& config, PickupConsumed onConsumed) override;

protected:
    void Give(int amount) override;
};

} // namespace game
