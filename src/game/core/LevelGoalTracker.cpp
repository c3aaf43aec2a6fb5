#include "game/core/LevelGoalTracker.h"

#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace game {

void LevelGoalTracker::OnEnable() {
    Subscribe(true);
}

void LevelGoalTracker::OnDisable() {
    Subscribe(false);
}

void LevelGoalTracker::Subscribe(bool add) {
    const Delegate<void()> start(this, &LevelGoalTracker::OnGameStart);
    Events::OnGameStart = add ? Events::OnGameStart + start : Events::OnGameStart - start;
    Events::OnUpdateKillCount.SetSubscribed({this, &LevelGoalTracker::OnUpdateKillCount}, add);
    Events::OnChangeHeatLevel.SetSubscribed({this, &LevelGoalTracker::OnChangeHeatLevel}, add);
    Events::OnGetGoalProgress.SetSubscribed({this, &LevelGoalTracker::GetGoalProgress}, add);
}

GoalProgress LevelGoalTracker::GetGoalProgress() const {
    return {m_goal, m_reached, m_met};
}

// A restart arrives here too, through the start that follows the reload.
void LevelGoalTracker::OnGameStart() {
    const LevelData* level = Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
    m_goal = level && level->Goal.IsValid() ? &level->Goal : nullptr;
    if (level && !m_goal) {
        engine::Log::Warning("LevelGoalTracker: \"{}\" has no valid goal, so this run cannot be won",
                             level->BaseKey());
    }
    m_reached = 0;
    m_playedSeconds = 0.0;
    m_met = false;
    Events::GoalProgressChanged(GetGoalProgress());
}

bool LevelGoalTracker::Counting() const {
    return m_goal && !m_met && Events::GetGameState() == GameState::Start;
}

void LevelGoalTracker::Update() {
    if (!Counting() || m_goal->Kind != GoalKind::SurviveSeconds) {
        return;
    }
    m_playedSeconds += engine::Time::DeltaTime();
    Reach(static_cast<int>(std::floor(m_playedSeconds)));
}

void LevelGoalTracker::OnUpdateKillCount(int kill) {
    if (Counting() && m_goal->Kind == GoalKind::DestroyPursuers) {
        Reach(m_reached + kill);
    }
}

// The level is announced as the HUD counts its stars (1 for the first); the best of the run counts,
// since a continue starts the heat again from the first level.
void LevelGoalTracker::OnChangeHeatLevel(int level) {
    if (Counting() && m_goal->Kind == GoalKind::HeatLevel) {
        Reach(std::max(m_reached, level));
    }
}

void LevelGoalTracker::Reach(int reached) {
    if (reached == m_reached) {
        return;
    }
    m_reached = reached;
    if (m_reached >= m_goal->Target) {
        Win();
        return;
    }
    Events::GoalProgressChanged(GetGoalProgress());
}

// Marked met before the flow runs, so nothing the win sets off can declare it a second time.
void LevelGoalTracker::Win() {
    m_met = true;
    Events::GoalProgressChanged(GetGoalProgress());
    auto* flow = GetWorld().FindObjectOfType<GameController>();
    if (!flow) {
        throw std::logic_error("LevelGoalTracker: the goal is met but no GameController is there to win");
    }
    engine::Log::Info("LevelGoalTracker: {} met", m_goal->Text());
    flow->gaGameWin();
}

} // namespace game
