#pragma once

#include "game/pickups/ConsumablePickupController.h"

namespace game {

// Adds its record's amount of stars to the run's score.
class StarPickup : public ConsumablePickupController {
    ENGINE_COMPONENT(StarPickup)

protected:
    void Give(int amount) override;
};

} // namespace game
