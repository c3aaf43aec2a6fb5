/*
 * Registers the enemy components in one pass, one call for each type. A new component that
 * templates should name needs both its include and a line here; shared bases such as WeaponMount
 * have no line of their own.
 */
#include "game/enemies/EnemyTypes.h"

#include "game/enemies/CannonController.h"
#include "game/enemies/CannonProjectileController.h"
#include "game/enemies/ChaseController.h"
#include "game/enemies/DestroyAfter.h"
#include "game/enemies/EnemyCannonController.h"
#include "game/enemies/EnemyEffectsController.h"
#include "game/enemies/EnemyMissileController.h"
#include "game/enemies/GattlingGunController.h"
#include "game/enemies/HeatController.h"
#include "game/enemies/HeliVehicleController.h"
#include "game/enemies/MissileLauncherController.h"
#include "game/enemies/MissileProjectileController.h"
#include "game/enemies/RotorSpin.h"
#include "game/enemies/SirenController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void RegisterEnemyTypes() {
    engine::ComponentRegistry::Register<CannonController>();
    engine::ComponentRegistry::Register<GattlingGunController>();
    engine::ComponentRegistry::Register<MissileLauncherController>();
    // Shells and missiles are objects apart from the weapons that fire them, so their controllers
    // are registered as well.
    engine::ComponentRegistry::Register<CannonProjectileController>();
    engine::ComponentRegistry::Register<MissileProjectileController>();
    engine::ComponentRegistry::Register<HeatController>();
    engine::ComponentRegistry::Register<DestroyAfter>();
    engine::ComponentRegistry::Register<HeliVehicleController>();
    engine::ComponentRegistry::Register<RotorSpin>();
    engine::ComponentRegistry::Register<ChaseController>();
    engine::ComponentRegistry::Register<EnemyEffectsController>();
    // These two mounts only hold references to a CannonController or MissileLauncherController, so
    // a template that arms a pursuer needs the weapon's type registered too.
    engine::ComponentRegistry::Register<EnemyCannonController>();
    engine::ComponentRegistry::Register<EnemyMissileController>();
    engine::ComponentRegistry::Register<SirenController>();
}

} // namespace game
