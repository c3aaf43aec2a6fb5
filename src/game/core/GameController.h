#pragma once

#include "game/data/Enums.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// The spine of the game: owns the game state, picks the view shown at each turn of the flow, and
// drives level reloads. Created with the first scene and kept for the whole run. It only reacts to
// flow events raised by others, and answers the game state and the volume for everybody.
class GameController : public engine::Component {
    ENGINE_COMPONENT(GameController)

public:
    View DefaultView = View::Home; // shown by the splash step; the scene sets the splash view
    GameState CurrentGameState = GameState::None;
    bool ContinueAlreadyShown = false; // the continue offer was made in this run

    void Describe(engine::FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    GameState GetGameState() const { return CurrentGameState; }
    // The stored volume (the platform's current one when none is stored), applied to the platform.
    float GetVolume();

    // Flow steps that can be started directly (from the development overlay).
    void StartGame();
    void GameLose();
    void gaGameWin();
    void Continue();
    void RestartGame();
    void CarUnlockView();
    void AdBreak();
    void Screenshot();
    void Photo();
    void Pause();
    void Resume();

private:
    bool ActiveSceneIsGame() const;
    void LoadSplash();
    void OnSplashCompleted();

    void OnGameStart();
    void OnGamePause();
    void OnGameResume();
    void OnGameLose();
    void OnGameContinueRewarded();
    void OnGameRestart();
    void OnReturnToHome();
    void OnGameWon();

    void Subscribe(bool add);
};

} // namespace game
