/*
 * Turns the collected whole amount into a float health increase on the hub.
 */
#include "game/pickups/HealthPickup.h"

#include "game/core/Events.h"

namespace game {

void HealthPickup::Give(int amount) {
    Events::IncreaseHealth(static_cast<float>(amount));
}

} // namespace game
