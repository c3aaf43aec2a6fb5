/*
 * Answers hub requests to load, preview, unload and complete levels. A request loads the level
 * template, PlaceLevel instantiates it and asks for its first patch, and PlaceVehicle then loads
 * the vehicle selected in the shop and hands it to the level's LevelInfo. The steps are chained
 * through load callbacks that share m_currentLevel, the instance in the scene, and
 * m_currentLevelData, its config entry. The level has to be in place before the vehicle's load
 * completes, because the vehicle goes to whichever level is current at that moment.
 */
#include "game/core/LevelsController.h"

#include "game/core/LevelInfo.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/ResourceLoader.h"
#include "game/data/ShopConfig.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace game {
namespace {

// Passed to MarkCompleted for every win, so how the run went does not change the number.
constexpr int kStarsForAWin = 3;

} // namespace

void LevelsController::OnEnable() {
    Subscribe(true);
}

void LevelsController::OnDisable() {
    Subscribe(false);
}

void LevelsController::Subscribe(bool add) {
    // OnGameWon is changed by reassigning the list, while the other events go through
    // SetSubscribed. Removal builds the same object and method pair again to match the one added.
    const Delegate<void()> won(this, &LevelsController::OnGameWon);
    Events::OnGameWon = add ? Events::OnGameWon + won : Events::OnGameWon - won;
    Events::OnLoadLevel.SetSubscribed({this, &LevelsController::OnLoadLevel}, add);
    Events::OnClickLevel.SetSubscribed({this, &LevelsController::OnClickLevel}, add);
    Events::OnReloadLevel.SetSubscribed({this, &LevelsController::OnReloadLevel}, add);
    Events::OnLevelUnloaded.SetSubscribed({this, &LevelsController::OnLevelUnloaded}, add);
    Events::OnLoadCurrentLevel.SetSubscribed({this, &LevelsController::OnLoadCurrentLevel}, add);
    Events::OnSpawnObjectInLevel.SetSubscribed({this, &LevelsController::OnSpawnObjectInLevel}, add);
}

void LevelsController::OnLoadCurrentLevel(const LevelCallback& callback) {
    const LevelData* current = Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
    if (!current) {
        throw std::logic_error(
            "LevelsController: no level is Selected, so there is no current level to load");
    }
    const std::string key = current->BaseKey();
    engine::Ref<LevelsController> self(this);
    ResourceLoader::Load<LevelInfo>(key, [self, key, callback](const AssetPtr& level) {
        if (!self) {
            return;
        }
        engine::Log::Info("Level: " + key);
        // Tested on completion rather than at the request, since another load may have placed a
        // level in the meantime.
        if (!self->m_currentLevel) {
            self->PlaceLevel(key, level);
        }
        // Runs before the vehicle is requested, so the receiver cannot count on Player() being set
        // yet. OnLoadLevel calls back only after the vehicle is placed.
        if (callback) {
            callback(self->m_currentLevel.Get());
        }
        self->PlaceVehicle();
    });
}

// A level that is already in the scene is kept, whatever its key.
void LevelsController::OnLoadLevel(const std::string& key, const LevelCallback& callback) {
    engine::Ref<LevelsController> self(this);
    ResourceLoader::Load<LevelInfo>(key, [self, key, callback](const AssetPtr& level) {
        if (!self) {
            return;
        }
        if (!self->m_currentLevel) {
            self->PlaceLevel(key, level);
        }
        self->PlaceVehicle([self, callback] {
            if (self && callback) {
                callback(self->m_currentLevel.Get());
            }
        });
    });
}

// The levels view's preview: the shown level is replaced unless it is the one clicked.
void LevelsController::OnClickLevel(const LevelData& data) {
    const std::string& key = data.BaseKey();
    engine::Ref<LevelsController> self(this);
    ResourceLoader::Load<LevelInfo>(key, [self, key](const AssetPtr& level) {
        // Compares with the level data held when the load completes, not with what was shown at
        // the click. The lambda keeps its own copy of the key for this.
        if (!self || (self->m_currentLevelData && self->m_currentLevelData->BaseKey() == key)) {
            return;
        }
        self->DestroyCurrentLevel();
        self->PlaceLevel(key, level);
        self->PlaceVehicle();
    });
}

void LevelsController::OnLevelUnloaded() {
    DestroyCurrentLevel();
}

void LevelsController::OnGameWon() {
    // Relies on the data outliving the level instance: a win is still recorded under the right key
    // if the level has already been unloaded.
    if (!m_currentLevelData) {
        throw std::logic_error("LevelsController: no level has been placed, so none can be completed");
    }
    Configs::Get(Configs::LevelsConfig).MarkCompleted(m_currentLevelData->BaseKey(), kStarsForAWin);
}

// Only warms the pool: nothing is placed.
void LevelsController::OnSpawnObjectInLevel(const std::string& path) {
    if (m_currentLevel && !path.empty()) {
        ResourceLoader::Load(path, [](const AssetPtr&) {});
    }
}

void LevelsController::PlaceLevel(const std::string& key, const TemplatePtr& levelTemplate) {
    // Looked up before anything is built, but a missing entry is reported only after the instance
    // exists, because only the patch load below needs the data.
    m_currentLevelData = Configs::Get(Configs::LevelsConfig).GetLevel(key);
    if (!levelTemplate) {
        throw std::runtime_error("LevelsController: no level template with a LevelInfo at \"" + key + "\"");
    }
    engine::GameObject* instance = engine::Instantiate(*levelTemplate, &GetTransform());
    if (!instance) {
        throw std::runtime_error("LevelsController: the level \"" + key + "\" could not be built");
    }
    m_currentLevel = instance->GetComponent<LevelInfo>();
    if (!m_currentLevelData) {
        throw std::runtime_error("LevelsController: no level in LevelsConfig has the key \"" + key +
                                 "\", so it has no patch template");
    }
    // The patch belongs to this instance, so the callback holds its own Ref instead of reading
    // m_currentLevel, which may name another level by then. If this level is gone, the patch is
    // dropped.
    engine::Ref<LevelInfo> level = m_currentLevel;
    ResourceLoader::Load<engine::GameObject>(m_currentLevelData->PatchPrefab.ResourcePath,
                                             [level](const AssetPtr& patch) {
                                                 if (level) {
                                                     level->SetupPatch(patch);
                                                 }
                                             });
}

void LevelsController::PlaceVehicle(std::function<void()> placed) {
    const Item* selected = Configs::Get(Configs::ShopConfig).GetLastSelectedItem();
    if (!selected) {
        throw std::logic_error("LevelsController: no vehicle is Selected in the shop, so none can be placed");
    }
    // An item without a prefab path loads nothing, and `placed` is not called.
    if (selected->ItemPrefab.IsNullOrEmpty()) {
        return;
    }
    engine::Ref<LevelsController> self(this);
    ResourceLoader::Load<engine::GameObject>(
        selected->Key(), [self, placed = std::move(placed)](const AssetPtr& vehicle) {
            if (!self) {
                return;
            }
            if (!self->m_currentLevel) {
                throw std::logic_error("LevelsController: the vehicle arrived after its level was unloaded");
            }
            // Does nothing when the level already has a vehicle, so a repeated load request keeps
            // the first one; `placed` runs in either case.
            self->m_currentLevel->SpawnPlayer(vehicle);
            if (placed) {
                placed();
            }
        });
}

// Does nothing when no level is placed. Clearing the reference at once lets the next load see a
// free place, while m_currentLevelData stays for OnGameWon and OnClickLevel.
void LevelsController::DestroyCurrentLevel() {
    if (m_currentLevel) {
        GetWorld().Destroy(m_currentLevel->GetGameObject());
        m_currentLevel.Reset();
    }
}

} // namespace game
