#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Writes down a run's chase for the summary line: "kills" (pursuers destroyed), "heat_max" (the highest
// heat level reached, 1-based as the HUD shows it; 0 without heat), "pursuers_max" (most pursuers alive at
// once), "damage_taken" (all damage dealt to the player's car: rams, shots and obstacles), "shots_fired"
// (every shot the pursuers' weapons put out, the helicopter's tracers included) and "hits" (shells and
// missiles that ended on the player; tracers never hit) and "levels_completed" (runs won by meeting their
// level's goal). Figures cover every run of the program's session.
// The line is rewritten only when a figure changes.
class ChaseLog : public engine::Component {
public:
    std::string_view TypeName() const override { return "ChaseLog"; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int Kills() const { return m_kills; }
    int HeatMax() const { return m_heatMax; }
    int PursuersMax() const { return m_pursuersMax; }
    float DamageTaken() const { return m_damageTaken; }
    int ShotsFired() const { return m_shotsFired; }
    int Hits() const { return m_hits; }
    int LevelsCompleted() const { return m_levelsCompleted; }

private:
    void Subscribe(bool add);
    void OnUpdateKillCount(int kills);
    void OnChangeHeatLevel(int level);
    void OnEnemySpawned(engine::GameObject* enemy);
    void OnDealDamage(float damage);
    void OnShotFired(game::WeaponType);
    void OnShotLanded(bool hitPlayer);
    void OnGameWon();
    void CountAlive();
    void Report();

    std::vector<engine::Ref<engine::GameObject>> m_pursuers; // alive when last counted
    int m_kills = 0;
    int m_heatMax = 0;
    int m_pursuersMax = 0;
    float m_damageTaken = 0.0f;
    int m_shotsFired = 0;
    int m_hits = 0;
    int m_levelsCompleted = 0;
    bool m_changed = true;
};

} // namespace app
