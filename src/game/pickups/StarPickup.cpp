/*
 * Forwards the collected amount to the hub as a whole number.
 */
#include "game/pickups/StarPickup.h"

#include "game/core/Events.h"

namespace game {

void StarPickup::Give(int amount) {
    Events::IncreaseStar(amount);
}

} // namespace game
