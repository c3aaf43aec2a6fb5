#pragma once

#include "game/data/LevelGoal.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Follows the current level's goal through a run and declares the win, through the game flow's
// gaGameWin, the moment the goal is met, once per run. Only time and deeds while the run is being
// played count (game state Start): a paused run's stopped clock adds nothing, nor does the time the
// continue view is up. A continue keeps what was reached; a start or restart begins again.
class LevelGoalTracker : public engine::Component {
    ENGINE_COMPONENT(LevelGoalTracker)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    GoalProgress GetGoalProgress() const;

private:
    void OnGameStart();
    void OnUpdateKillCount(int kill);
    void OnChangeHeatLevel(int level);
    bool Counting() const;
    // Raises the run's mark in the goal's unit; announces a change and wins at the target.
    void Reach(int reached);
    void Win();
    void Subscribe(bool add);

    const LevelGoal* m_goal = nullptr; // the current level's goal for this run; null when it has none
    int m_reached = 0;
    double m_playedSeconds = 0.0; // game time of this run while it was being played
    bool m_met = false;
};

} // namespace game
