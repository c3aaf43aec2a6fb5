/*
 * Registers the game's types with the engine, then hooks the configuration loader to the first
 * scene load. Types of the enemy, UI, pickup, presentation, vehicle and world groups come in
 * through their own functions, while the core components and the configuration records are listed
 * here.
 */
#include "game/GameModule.h"

#include "game/core/GameController.h"
#include "game/core/LevelGoalTracker.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelsController.h"
#include "game/core/ScoresController.h"
#include "game/data/ConfigsLoader.h"
#include "game/data/DamageConfig.h"
#include "game/data/GameConfig.h"
#include "game/data/HeatConfig.h"
#include "game/data/LevelsConfig.h"
#include "game/data/PowerupsContainer.h"
#include "game/data/RoundingNumbers.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundsConfig.h"
#include "game/data/TeamConfig.h"
#include "game/data/UpgradesConfig.h"
#include "game/data/WeaponsConfig.h"
#include "game/enemies/EnemyTypes.h"
#include "game/pickups/PickupTypes.h"
#include "game/services/PresentationTypes.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/world/WorldTypes.h"

#include "engine/assets/AssetChecker.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneManager.h"

namespace game {
namespace {

template <class T> void RegisterConfig() {
    // T must provide kTypeName; the explicit std::string makes the registered name from it, and a
    // type without that member fails to compile here.
    engine::AssetChecker::RegisterRecord<T>(std::string(T::kTypeName));
}

} // namespace

void RegisterGameTypes() {
    RegisterEnemyTypes();
    RegisterUiTypes();
    RegisterPickupTypes();
    RegisterPresentationTypes();
    RegisterVehicleTypes();
    RegisterWorldTypes();
    // A core component added to the game needs its own line here, since this list is written out
    // by hand.
    engine::ComponentRegistry::Register<GameController>();
    engine::ComponentRegistry::Register<LevelGoalTracker>();
    engine::ComponentRegistry::Register<LevelInfo>();
    engine::ComponentRegistry::Register<LevelsController>();
    engine::ComponentRegistry::Register<ScoresController>();

    // Configurations are registered as records with the asset checker, not as components, so they
    // take a different path from the types above.
    RegisterConfig<UpgradesConfig>();
    RegisterConfig<PowerupsContainer>();
    RegisterConfig<GameConfig>();
    RegisterConfig<WeaponsConfig>();
    RegisterConfig<ShopConfig>();
    RegisterConfig<LevelsConfig>();
    RegisterConfig<DamageConfig>();
    RegisterConfig<RoundingNumbers>();
    RegisterConfig<TeamConfig>();
    RegisterConfig<HeatConfig>();
    RegisterConfig<SoundsConfig>();

    // The configuration starts loading once the first scene is up. Registered on every call, so the
    // program calls this once; tests clear the hook with their world.
    engine::SceneManager::AddAfterFirstSceneLoad(&ConfigsLoader::Initialize);
}

} // namespace game
