#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

#include <string>
#include <vector>

namespace engine {
class Asset;
class GameObject;
class Transform;
} // namespace engine

namespace game {

struct HeatData;

// The run's wanted level. A few real seconds after a start or a continue heat begins at the first level;
// from then on the pursuers are kept topped up around the player once a second of game time, each level
// with its own pursuer and limit, and kills raise the level. Past the last level the levels repeat from the
// first while the announced number keeps growing.
class HeatController : public engine::Component {
    ENGINE_COMPONENT(HeatController)

public:
    static constexpr float kArmingSeconds = 3.0f;    // real time from a start to the first level
    static constexpr double kSpawnInterval = 1.0;    // game seconds between two spawn passes
    static constexpr float kSpawnRadius = 200.0f;    // units from the player
    static constexpr float kBlockRadius = 2.5f;      // of the sphere cast down onto a spawn point
    static constexpr float kBlockCastHeight = 10.0f; // above the point, where the cast starts
    static constexpr float kSpacing = 5.0f;          // units over the ground from a new pursuer to any other

    // Layers whose colliders block a spawn point (designer names).
    std::vector<std::string> m_mask;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // 0-based; -1 while there is no heat.
    int GetHeatLevel() const { return m_heatIndex; }
    int PreviousHeatLevel() const { return m_prevHeatIndex; }
    // The level's data for the current index; null while there is no heat.
    const HeatData* GetCurrentHeat() const;
    // Index i uses level i mod the number of levels (or the debug level when one is marked).
    static const HeatData& GetHeatData(int index);
    int KillCount() const { return m_killCount; }
    int TotalKills() const { return m_totalKills; }
    bool IsRunning() const { return m_start; }
    // Pursuers this controller created, oldest first; entries may have been destroyed since the last pass.
    const std::vector<engine::Ref<engine::GameObject>>& SpawnedEnemies() const { return m_spawnedEnemies; }

    // Development aids: one level up (while heat runs) or down (clearing heat below the first).
    void IncreaseHeat();
    void DecreaseHeat();
    // No heat and no pursuers; announced to the HUD.
    void RemoveHeat();
    // One spawn pass now, as the chain runs it.
    void SpawnEnemies();

private:
    void Subscribe(bool add);
    void OnGameStart();
    bool IsChasing() const;
    void OnGameLose();
    void OnGameWon();
    void OnUpdateKillCount(int);
    void Arm();
    void ChangeHeatLevel(int index);
    engine::Routine SpawnChain();
    void CollectValidPoints(engine::Vector3 player);
    bool IsSpawnable(engine::Vector3 point) const;
    bool IsSpaced(engine::Vector3 point) const;
    void SpawnEnemy(const engine::Asset& enemy, engine::Vector3 point);

    unsigned m_layers = 0; // m_mask as bits
    int m_heatIndex = -1;
    int m_prevHeatIndex = -1;
    int m_killCount = 0;  // towards the next level
    int m_totalKills = 0; // since heat was last cleared
    bool m_start = false; // kills count and the chain goes on
    std::vector<engine::Ref<engine::GameObject>> m_spawnedEnemies;
    std::vector<engine::Vector3> m_points; // a pass's candidates, kept to spare the allocation
    engine::RoutineHandle m_chain;
};

} // namespace game
