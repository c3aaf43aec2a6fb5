/*
 * Runs the offer to continue a lost run. Show fills in the run's figures and arms the back key;
 * from there the player leaves through OnSkipClicked to the Lose view, or through
 * OnContinueClicked, a rewarded advertisement and OnRewardedWatched back to the HUD. Both click
 * handlers and the advertisement's result check that the Continue view is still active before they
 * act. Callbacks that run later hold a Ref to the controller and test it first, as the controller
 * may be gone by then.
 */
#include "game/ui/continue/ContinueViewController.h"

#include "game/core/Events.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace game {
namespace {

constexpr float kStartTimerDelay = 1.0f; // seconds of real time

} // namespace

void ContinueViewController::RegisterEvents() {
    Listen(true);
}

void ContinueViewController::UnregisterEvents() {
    Listen(false);
}

// Registering and unregistering share this one list, so a button added here is also removed again.
void ContinueViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().SkipButton, &ContinueViewController::OnSkipClicked},
                  {Refs().ContinueButton, &ContinueViewController::OnContinueClicked}},
                 add);
    ListenBackKey(*this, {this, &ContinueViewController::OnBackKey}, add);
}

void ContinueViewController::Show(const std::any&) {
    Events::SemiOpenScreenshot(nullptr, 0.0f, false);
    m_startTimer = false;
    // Ends the call of an earlier showing. Left running, it could set m_startTimer less than a
    // second after this one.
    m_startTimerCall.Kill();
    engine::Ref<ContinueViewController> self(this);
    m_startTimerCall = engine::Tweens::DelayedCall(
                           kStartTimerDelay,
                           [self] {
                               if (self) {
                                   self->m_startTimer = true;
                               }
                           },
                           engine::UpdateClock::Real)
                           .SetLink(GetGameObject());
    m_currentTimer = Refs().MaxTimerFill;
    // Full is 1 here, whatever MaxTimerFill holds.
    Refs().Require(Refs().TimerFill, "TimerFill").SetFillAmount(1.0f);
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    ShowRunFigures();
    Refs().Require(Refs().SkipButton, "SkipButton").GetGameObject().SetActive(true);
    // Tells the gate that a new showing has begun; OnBackKey asks the same gate before it skips.
    m_backKey.Shown();
    CarryFocus(*this, Refs().ContinueButton.Get());
}

// The best score is the stored one: the results record this run's.
void ContinueViewController::ShowRunFigures() {
    // The figures are read once per showing; a value that changes while the view is up is not
    // followed.
    Refs().Require(Refs().EnemyKillText, "EnemyKillText").Content = std::to_string(Events::GetKills());
    Refs().Require(Refs().BestScoreText, "BestScoreText").Content =
        std::to_string(Events::GetValue(Value::BestScore));
    Refs().Require(Refs().FlipsText, "FlipsText").Content = std::to_string(Events::GetFlips());
    Refs().Require(Refs().ScoresText, "ScoresText").Content = std::to_string(Events::GetScores());
}

void ContinueViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

// A click on the leaving view (the run has gone on, or the results are up) changes nothing.
void ContinueViewController::OnSkipClicked() {
    if (!Events::GetIsViewActive(View::Continue)) {
        return;
    }
    Events::MinimiseScreenshot(nullptr, 0.0f, false);
    Events::HideView(View::HUD);
    Events::ShowView(View::Lose, false);
    Events::PlayAudio(AudioType::GenericUiClick);
}

void ContinueViewController::OnContinueClicked() {
    if (!Events::GetIsViewActive(View::Continue)) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    engine::Ref<ContinueViewController> self(this);
    // Nothing is granted here. The result comes through the callback, by which time the controller
    // may be gone or the view left, so the Ref is tested here and the view in OnRewardedWatched.
    Events::DoShowRewarded([self](bool watched) {
        if (self) {
            self->OnRewardedWatched(watched);
        }
    });
}

// An ad closed early leaves the offer as it was. One that ends after the player has left the offer
// (for the results) brings nothing back.
void ContinueViewController::OnRewardedWatched(bool watched) {
    if (!watched || !Events::GetIsViewActive(View::Continue)) {
        return;
    }
    // Reached only with a watched advertisement and the offer still up, so this is the one place
    // where the run is continued.
    Events::DoFireGameContinueRewarded();
    Events::ShowView(View::HUD, false);
}

void ContinueViewController::OnBackKey() {
    if (m_backKey.Open()) {
        // Takes the skip button's path, including its check for the active view and its click
        // sound.
        OnSkipClicked();
    }
}

} // namespace game
