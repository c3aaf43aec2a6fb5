#pragma once

#include "game/core/Events.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace game {

class LevelInfo;
struct LevelData;

// Puts one level at a time into the scene (as a child of its own object) with the selected vehicle,
// starts the world's first patch, and takes the level out again, all on request through the hub.
// Loads of pooled templates finish inside the request; first loads finish frames later, and each
// completion acts on the state it finds then.
class LevelsController : public engine::Component {
    ENGINE_COMPONENT(LevelsController)

public:
    void OnEnable() override;
    void OnDisable() override;

    LevelInfo* CurrentLevel() const { return m_currentLevel.Get(); }
    const LevelData* CurrentLevelData() const { return m_currentLevelData; }

private:
    void OnLoadCurrentLevel(const LevelCallback& callback);
    void OnLoadLevel(const std::string& key, const LevelCallback& callback);
    void OnClickLevel(const LevelData& data);
    void OnLevelUnloaded();
    void OnGameWon();
    void OnReloadLevel() {}
    void OnSpawnObjectInLevel(const std::string& path);

    void PlaceLevel(const std::string& key, const TemplatePtr& levelTemplate);
    // Loads the selected vehicle into the current level; `placed` runs once it is there.
    void PlaceVehicle(std::function<void()> placed = {});
    void DestroyCurrentLevel();
    void Subscribe(bool add);

    const LevelData* m_currentLevelData = nullptr; // kept when the level is unloaded
    engine::Ref<LevelInfo> m_currentLevel;
};

} // namespace game
