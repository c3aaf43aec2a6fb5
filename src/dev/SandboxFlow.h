#pragma once

#include "dev/HudKeys.h"

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"

namespace dev {

// Development scenes only: stands in for the game flow. It answers the game state, which the run's
// start makes `Start`. A pause (the HUD's pause button, its P key or losing focus; P when there is no
// HUD) stops time and puts the HUD away; P resumes, with time running again before the resume is
// announced so whatever restores its own time scale on resume has the last word. A loss (the HUD's
// back key, Escape without a HUD, a wreck) restarts the run, and so does Escape while paused:
// time runs again and the scene loads afresh, the HUD (kept across loads) shown again. While the
// HUD's controls run, P and Escape are theirs and this reads neither.
class SandboxFlow : public engine::Component {
    ENGINE_COMPONENT(SandboxFlow)

public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    game::GameState GetGameState() const { return m_state; }

private:
    void OnGameStart();
    void OnGamePause();
    void OnGameLose();
    void OnGameRestart();
    void Resume();
    void ShowHudAgain();
    void Subscribe(bool add);

    HudKeys m_hudKeys;
    game::GameState m_state = game::GameState::None;
    bool m_hidHud = false;     // the pause put the HUD away
    bool m_restarting = false; // the scene is loading again
};

} // namespace dev
