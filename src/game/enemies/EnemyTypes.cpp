#include "game/enemies/EnemyTypes.h"

#include "game/enemies/CannonController.h"
#include "game/enemies/CannonProjectileController.h"
#include "game/enemies/GattlingGunController.h"
#include "game/enemies/MissileLauncherController.h"
#include "game/enemies/MissileProjectileController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void RegisterEnemyTypes() {
    engine::ComponentRegistry::Register<CannonController>();
    engine::ComponentRegistry::Register<GattlingGunController>();
    engine::ComponentRegistry::Register<MissileLauncherController>();
    engine::ComponentRegistry::Register<CannonProjectileController>();
    engine::ComponentRegistry::Register<MissileProjectileController>();
}

} // namespace game
