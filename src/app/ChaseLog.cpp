/*
 * Tallies a chase from game events and hands the totals to the run report. The event handlers
 * change the figures and raise m_changed; Update then recounts the live pursuers and writes the
 * whole set at most once a frame. Handlers are attached between OnEnable and OnDisable, and
 * neither resets a figure, so totals carry on across runs.
 */
#include "app/ChaseLog.h"

#include "game/core/Events.h"

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"

#include <fmt/core.h>

#include <algorithm>

namespace app {

void ChaseLog::OnEnable() {
    Subscribe(true);
}

void ChaseLog::OnDisable() {
    Subscribe(false);
}

void ChaseLog::Subscribe(bool add) {
    using game::Events;
    Events::OnUpdateKillCount.SetSubscribed({this, &ChaseLog::OnUpdateKillCount}, add);
    Events::OnChangeHeatLevel.SetSubscribed({this, &ChaseLog::OnChangeHeatLevel}, add);
    Events::OnEnemySpawned.SetSubscribed({this, &ChaseLog::OnEnemySpawned}, add);
    Events::OnDealDamage.SetSubscribed({this, &ChaseLog::OnDealDamage}, add);
    Events::OnShotFired.SetSubscribed({this, &ChaseLog::OnShotFired}, add);
    Events::OnShotLanded.SetSubscribed({this, &ChaseLog::OnShotLanded}, add);
    // OnGameWon is joined with + and - instead of SetSubscribed, so the same object and method
    // pair is built for both to let the removal match.
    const game::Delegate<void()> won(this, &ChaseLog::OnGameWon);
    Events::OnGameWon = add ? Events::OnGameWon + won : Events::OnGameWon - won;
}

// Reported from the run's first frame with a car on, after the drive's figures.
void ChaseLog::Update() {
    // Counting comes before the test because it may raise m_changed itself.
    CountAlive();
    // Without a player the flag stays up, so a change waits for the next car rather than being
    // lost.
    if (m_changed && game::Events::GetPlayerTransform()) {
        Report();
        m_changed = false;
    }
}

void ChaseLog::OnUpdateKillCount(int kills) {
    // The event carries an increment, not a running total.
    m_kills += kills;
    m_changed = true;
}

void ChaseLog::OnChangeHeatLevel(int level) {
    if (level > m_heatMax) {
        m_heatMax = level;
        m_changed = true;
    }
}

// Counted at once, so a pursuer destroyed in the frame it came still counts.
void ChaseLog::OnEnemySpawned(engine::GameObject* enemy) {
    if (enemy) {
        m_pursuers.emplace_back(enemy);
        CountAlive();
    }
}

void ChaseLog::OnDealDamage(float damage) {
    m_damageTaken += damage;
    m_changed = true;
}

void ChaseLog::OnShotFired(game::WeaponType) {
    m_shotsFired += 1;
    m_changed = true;
}

void ChaseLog::OnShotLanded(bool hitPlayer) {
    if (hitPlayer) {
        m_hits += 1;
        m_changed = true;
    }
}

void ChaseLog::OnGameWon() {
    m_levelsCompleted += 1;
    m_changed = true;
}

void ChaseLog::CountAlive() {
    // Dead references go first, so the size is the number alive now: with three tracked and one
    // gone, two more spawns give a peak of 4, not 5.
    std::erase_if(m_pursuers, [](const engine::Ref<engine::GameObject>& pursuer) { return !pursuer; });
    const int alive = static_cast<int>(m_pursuers.size());
    if (alive > m_pursuersMax) {
        m_pursuersMax = alive;
        m_changed = true;
    }
}

void ChaseLog::Report() {
    engine::RunReport::Set("kills", std::to_string(m_kills));
    engine::RunReport::Set("heat_max", std::to_string(m_heatMax));
    engine::RunReport::Set("pursuers_max", std::to_string(m_pursuersMax));
    engine::RunReport::Set("damage_taken", fmt::format("{:.1f}", m_damageTaken));
    engine::RunReport::Set("shots_fired", std::to_string(m_shotsFired));
    engine::RunReport::Set("hits", std::to_string(m_hits));
    engine::RunReport::Set("levels_completed", std::to_string(m_levelsCompleted));
}

} // namespace app
