/*
 * Leads the game from consent and splash to the home view, and then through runs, losses,
 * continues and wins. Start shows the consent view or goes straight to the splash; once that
 * completes, OnSplashCompleted asks for the level, shows home and starts advertising. From then on
 * the class mostly reacts: its handlers, subscribed while it is enabled, switch views, time scale
 * and CurrentGameState. Several small functions near the end only raise the matching event, so the
 * work stays in the handlers.
 */
#include "game/core/GameController.h"

#include "game/core/Events.h"
#include "game/core/FlowViewData.h"
#include "game/data/Configs.h"
#include "game/data/LevelsConfig.h"
#include "game/data/Prefs.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace game {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kAdBreakDelay = 3.0f; // seconds of real time
// Used both to recognise a start inside the game scene and as the scene the splash view loads, so
// it must match the scene's name exactly.
const char* const kGameScene = "Game";
const char* const kVolumeKey = "Volume";

} // namespace

void GameController::Describe(engine::FieldVisitor& v) {
    v.Field("DefaultView", DefaultView);
}

void GameController::Awake() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    // The object must outlive the scene change made by the splash, since the splash callback and
    // the later flow events are handled here.
    GetWorld().DontDestroyOnLoad(GetGameObject());
}

void GameController::OnEnable() {
    Subscribe(true);
}

void GameController::OnDisable() {
    Subscribe(false);
}

void GameController::Subscribe(bool add) {
    // Adding or removing yields a new list, which has to be stored back through the reference to
    // take effect.
    auto flow = [add](HandlerList<void()>& list, const Delegate<void()>& handler) {
        list = add ? list + handler : list - handler;
    };
    flow(Events::OnGameWon, {this, &GameController::OnGameWon});
    flow(Events::OnGameLose, {this, &GameController::OnGameLose});
    flow(Events::OnGameStart, {this, &GameController::OnGameStart});
    flow(Events::OnGameRestart, {this, &GameController::OnGameRestart});
    flow(Events::OnReturnToHome, {this, &GameController::OnReturnToHome});
    flow(Events::OnGameContinueRewarded, {this, &GameController::OnGameContinueRewarded});
    flow(Events::OnGamePause, {this, &GameController::OnGamePause});
    flow(Events::OnGameResume, {this, &GameController::OnGameResume});

    const Delegate<GameState()> state(this, &GameController::GetGameState);
    const Delegate<float()> volume(this, &GameController::GetVolume);
    Events::OnGetGameState.SetSubscribed(state, add);
    Events::OnGetVolume.SetSubscribed(volume, add);
}

// The first frame: a first run asks for consent before anything else. A controller that wakes up in the
// game scene itself (the program was started there, as development and autoplay runs are) has nothing
// to load and no menu to show: whoever started there starts the run.
void GameController::Start() {
    if (ActiveSceneIsGame()) {
        return;
    }
    // Only the key's presence counts, so a saved refusal also skips the question.
    if (Prefs::HasKey(engine::EnumName(Value::Consent))) {
        LoadSplash();
        return;
    }
    // The view may hold the callback longer than this object exists; the reference then tests
    // false and nothing is loaded.
    engine::Ref<GameController> self(this);
    Events::ShowView(View::GDPR, false, GdprViewData([self] {
                         if (self) {
                             self->LoadSplash();
                         }
                     }));
}

bool GameController::ActiveSceneIsGame() const {
    const engine::World& world = GetWorld();
    // The active scene is known by its handle, so its name is looked up in the list; with no match
    // the answer is false.
    for (const engine::SceneInfo& scene : world.Scenes()) {
        if (scene.Handle == world.ActiveScene()) {
            return scene.Name == kGameScene;
        }
    }
    return false;
}

void GameController::LoadSplash() {
    engine::Ref<GameController> self(this);
    Events::ShowView(DefaultView, false, SplashData{kGameScene, [self] {
                                                        if (self) {
                                                            self->OnSplashCompleted();
                                                        }
                                                    }});
}

void GameController::OnSplashCompleted() {
    // No callback is passed, because home is shown whether or not a level was placed.
    Events::DoLoadCurrentLevel(nullptr);
    Events::ShowView(View::Home);
    Events::DoInitAds();
}

float GameController::GetVolume() {
    auto& audio = GetWorld().Service<engine::AudioDevice>();
    // The device's current volume is the default, so the write below changes nothing when no value
    // is saved: a saved 0.3 sets and returns 0.3, while none saved with the device at 0.8 returns
    // 0.8.
    float volume = Prefs::GetFloat(kVolumeKey, audio.MasterVolume());
    audio.SetMasterVolume(volume);
    return volume;
}

void GameController::OnGameStart() {
    Events::CloseScreenshot(nullptr, 0.0f, true);
    Events::ShowView(View::HUD);
    // A new run gets its continue offer back.
    ContinueAlreadyShown = false;
    CurrentGameState = GameState::Start;
}

void GameController::OnGamePause() {
    // Zero stops scaled time, so whatever must move during the pause has to run on real time.
    engine::Time::SetTimeScale(0.0f);
    Events::ChangeCameraState(CameraState::Pause, false);
    CurrentGameState = GameState::Pause;
    Events::ShowView(View::Pause);
}

void GameController::OnGameResume() {
    engine::Time::SetTimeScale(1.0f);
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::HUD);
    CurrentGameState = GameState::Start;
}

// The continue offer is made once per run; a loss after a continue goes straight to the results.
void GameController::OnGameLose() {
    if (ContinueAlreadyShown) {
        Events::ShowView(View::Lose);
    } else {
        Events::ShowView(View::Continue);
        ContinueAlreadyShown = true;
    }
    CurrentGameState = GameState::Over;
}

// ContinueAlreadyShown stays true here, so the next loss in this run leads to the lose view.
void GameController::OnGameContinueRewarded() {
    Events::CloseScreenshot(nullptr, 0.0f, true);
    Events::HideView(View::Continue);
    Events::ShowView(View::HUD);
    CurrentGameState = GameState::Start;
}

void GameController::OnGameRestart() {
    Events::CloseScreenshot(nullptr, 0.0f, true);
    Events::DoUnloadCurrentLevel();
    ContinueAlreadyShown = false;
    CurrentGameState = GameState::Start;
    const LevelData* current = Configs::Get(Configs::LevelsConfig).GetCurrentLevel();
    if (!current) {
        throw std::logic_error("GameController: no level is Selected, so there is no level to restart");
    }
    // A load that places no level starts nothing.
    Events::DoLoadLevel(current->BaseKey(), [](LevelInfo* level) {
        if (level) {
            Events::DoFireGameStart();
        }
    });
}

void GameController::OnReturnToHome() {
    // A pause may have left the scale at 0, and scaled time would then stand still at home.
    engine::Time::SetTimeScale(1.0f);
    Events::DoUnloadCurrentLevel();
    Events::DoLoadCurrentLevel(nullptr);
    Events::ShowView(View::Home);
}

// A win adds the run's score to the coins the player has saved; it never replaces them.
void GameController::OnGameWon() {
    CurrentGameState = GameState::Completed;
    Events::ShowView(View::Win);
    // SetValue takes a total, hence the read first: 120 coins and a score of 35 store 155.
    Events::SetValue(Value::Coin, Events::GetValue(Value::Coin) + Events::GetScores());
}

// Goes through the event instead of calling OnGameStart directly, so that other subscribers hear
// it too.
void GameController::StartGame() {
    Events::DoFireGameStart();
}

void GameController::GameLose() {
    Events::DoFireGameLose();
}

void GameController::gaGameWin() {
    Events::DoFireGameWon();
}

void GameController::Continue() {
    Events::DoFireGameContinueRewarded();
}

void GameController::RestartGame() {
    Events::DoFireGameRestart();
}

void GameController::CarUnlockView() {
    Events::ShowView(View::CarUnlock);
}

// The interstitial is announced first; whatever its outcome, the announcement goes away after it.
void GameController::AdBreak() {
    // Two steps are nested: the view runs the outer callback after 3 seconds, and only then is the
    // ad requested, with an inner callback that ignores the result.
    Events::ShowView(View::AdBreak, true, AdBreakViewData(kAdBreakDelay, [] {
                         Events::DoShowInterstitial([](bool) { Events::HideView(View::AdBreak); });
                     }));
}

void GameController::Screenshot() {
    Events::TakeScreenshot();
}

void GameController::Photo() {
    Events::ShowView(View::Photo, true);
}

void GameController::Pause() {
    // Acts directly and does not raise OnGamePause, so CurrentGameState and the camera state stay
    // as they are.
    engine::Time::SetTimeScale(0.0f);
    Events::ShowView(View::Pause);
}

void GameController::Resume() {
    engine::Time::SetTimeScale(1.0f);
    Events::HideView(View::Pause);
}

} // namespace game
