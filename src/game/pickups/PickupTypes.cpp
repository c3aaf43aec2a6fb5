/*
 * Registers the concrete pickups, their bobbing motion and their spawner with the component
 * registry, in one call. The shared pickup bases are not registered here, since
 * ConsumablePickupController leaves Give pure virtual.
 */
#include "game/pickups/PickupTypes.h"

#include "game/pickups/ArmourPickup.h"
#include "game/pickups/HealthPickup.h"
#include "game/pickups/PickupBob.h"
#include "game/pickups/PowerupsController.h"
#include "game/pickups/StarPickup.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void RegisterPickupTypes() {
    engine::ComponentRegistry::Register<ArmourPickup>();
    engine::ComponentRegistry::Register<HealthPickup>();
    engine::ComponentRegistry::Register<PickupBob>();
    engine::ComponentRegistry::Register<PowerupsController>();
    engine::ComponentRegistry::Register<StarPickup>();
}

} // namespace game
