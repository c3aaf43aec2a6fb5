/*
 * Drives a small state machine through the shared game events: the subscribed handlers change the
 * state, and Update turns P and Escape into the same events the handlers listen to. Resuming is
 * the exception, since Update calls it directly and it only announces the result. A loss passes
 * straight on to a restart, which reloads the scene holding this component. Resume and restart
 * both undo what the pause did to time and the HUD.
 */
#include "dev/SandboxFlow.h"

#include "game/core/Events.h"

#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace dev {

using game::Events;
using game::GameState;

namespace {

// Without a view manager nobody answers; then there is no HUD either.
bool HudShown() {
    return Events::OnGetIsViewActive.HasSubscribers() && Events::GetIsViewActive(game::View::HUD);
}

} // namespace

void SandboxFlow::OnEnable() {
    Subscribe(true);
}

void SandboxFlow::OnDisable() {
    Subscribe(false);
}

void SandboxFlow::Subscribe(bool add) {
    auto flow = [add](game::HandlerList<void()>& list, const game::Delegate<void()>& handler) {
        list = add ? list + handler : list - handler;
    };
    flow(Events::OnGameStart, {this, &SandboxFlow::OnGameStart});
    flow(Events::OnGamePause, {this, &SandboxFlow::OnGamePause});
    flow(Events::OnGameLose, {this, &SandboxFlow::OnGameLose});
    flow(Events::OnGameRestart, {this, &SandboxFlow::OnGameRestart});
    Events::OnGetGameState.SetSubscribed({this, &SandboxFlow::GetGameState}, add);
}

void SandboxFlow::Update() {
    if (m_hudKeys.InUse(GetWorld())) {
        return;
    }
    using engine::Input;
    using engine::Key;
    const bool pauseKey = Input::GetKeyDown(Key::P);
    const bool backKey = Input::GetKeyDown(Key::Escape);
    // The state is tested once per Update, so the P press that pauses cannot also resume in the
    // same frame.
    if (m_state == GameState::Start) {
        if (pauseKey) {
            Events::DoFireGamePause();
        } else if (backKey) {
            Events::DoFireGameLose();
        }
    } else if (m_state == GameState::Pause) {
        if (pauseKey) {
            Resume();
        } else if (backKey) {
            Events::DoFireGameRestart();
        }
    }
}

void SandboxFlow::OnGameStart() {
    m_state = GameState::Start;
}

// A pause asked for again while paused (the HUD's button while it leaves) changes nothing.
void SandboxFlow::OnGamePause() {
    // This also refuses a pause before the run starts or after a loss, so time is not stopped
    // while the scene reloads.
    if (m_state != GameState::Start) {
        return;
    }
    m_state = GameState::Pause;
    engine::Time::SetTimeScale(0.0f);
    if (HudShown()) {
        Events::HideView(game::View::HUD);
        m_hidHud = true;
    }
    engine::Log::Info("Sandbox: paused; P resumes, Escape restarts");
}

void SandboxFlow::Resume() {
    m_state = GameState::Start;
    engine::Time::SetTimeScale(1.0f);
    ShowHudAgain();
    Events::DoFireGameResume();
}

void SandboxFlow::OnGameLose() {
    m_state = GameState::Over;
    Events::DoFireGameRestart();
}

// The scene this flow belongs to, loaded again; the car, the course and the camera start over.
void SandboxFlow::OnGameRestart() {
    // The load is asynchronous, so another restart event can arrive before the scene is replaced;
    // the flag keeps it from requesting a second load.
    if (m_restarting) {
        return;
    }
    m_restarting = true;
    m_state = GameState::Over;
    engine::Time::SetTimeScale(1.0f);
    ShowHudAgain();
    const auto& scenes = GetWorld().Scenes();
    const int handle = GetGameObject().SceneHandle();
    // The object knows its scene by handle but the loader takes a name, so the scene list
    // translates one into the other.
    auto scene = std::find_if(scenes.begin(), scenes.end(),
                              [handle](const engine::SceneInfo& info) { return info.Handle == handle; });
    if (scene == scenes.end()) {
        engine::Log::Error("{}: its scene is gone, so the run cannot restart", DebugName());
        return;
    }
    GetWorld().Service<engine::SceneManager>().LoadSceneAsync(scene->Name);
}

void SandboxFlow::ShowHudAgain() {
    // A HUD that was already hidden when the pause came stays hidden.
    if (m_hidHud) {
        m_hidHud = false;
        Events::ShowView(game::View::HUD);
    }
}

} // namespace dev
