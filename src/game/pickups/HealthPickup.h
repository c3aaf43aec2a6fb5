#pragma once

#include "game/pickups/ConsumablePickupController.h"

namespace game {

// Restores the player's health by its record's amount (the car caps it).
class HealthPickup : public ConsumablePickupController {
    ENGINE_COMPONENT(HealthPickup)

protected:
    void Give(int amount) override;
};

} // namespace game
