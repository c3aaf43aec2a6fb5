#include "game/ui/win/WinViewController.h"

#include "game/core/Events.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/MenuKeys.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace game {

void WinViewController::Show(const std::any&) {
    m_left = false;
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    Refs().Require(Refs().NewBestScoresText, "NewBestScoresText").Content =
        "Scores : " + std::to_string(Events::GetScores());
    CarryFocus(*this, Refs().RestartButton.Get());
}

void WinViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void WinViewController::RegisterEvents() {
    Listen(true);
}

void WinViewController::UnregisterEvents() {
    Listen(false);
}

void WinViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().RestartButton, &WinViewController::OnRestartClicked},
                  {Refs().SettingsButton, &WinViewController::OnSettingsClicked},
                  {Refs().LeaderboardButton, &WinViewController::OnLeaderboardClicked}},
                 add);
}

void WinViewController::OnRestartClicked() {
    if (LeaveOnce()) {
        Events::DoFireGameRestart();
    }
}

void WinViewController::OnSettingsClicked() {
    if (LeaveOnce()) {
        Events::ShowView(View::Settings, false);
    }
}

void WinViewController::OnLeaderboardClicked() {
    if (LeaveOnce()) {
        Events::ShowView(View::Home, false);
    }
}

// The buttons stay live through the leave animation, and the view stays up while a restarted level
// loads: one way out per showing, so a second click does not load the level twice.
bool WinViewController::LeaveOnce() {
    return !std::exchange(m_left, true);
}

} // namespace game
