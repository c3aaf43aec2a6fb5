/*
 * Registers the world's component classes with engine::ComponentRegistry in a single call. Each
 * class is passed as a template argument, so its header is included here; a new world component
 * needs both an include and a Register line before templates or scenes can use it.
 */
#include "game/world/WorldTypes.h"

#include "game/world/DestroyPrefab.h"
#include "game/world/EnvTrigger.h"
#include "game/world/FloatingOrigin.h"
#include "game/world/ItemExplosion.h"
#include "game/world/Patch.h"
#include "game/world/PatchController.h"
#include "game/world/PickupSpawnPoint.h"
#include "game/world/RuntimePrefabGeneration.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void RegisterWorldTypes() {
    engine::ComponentRegistry::Register<PatchController>();
    engine::ComponentRegistry::Register<patch>();
    engine::ComponentRegistry::Register<EnvTrigger>();
    engine::ComponentRegistry::Register<PickupSpawnPoint>();
    engine::ComponentRegistry::Register<FloatingOrigin>();
    engine::ComponentRegistry::Register<RuntimePrefabGeneration>();
    engine::ComponentRegistry::Register<DestroyPrefab>();
    engine::ComponentRegistry::Register<ItemExplosion>();
}

} // namespace game
