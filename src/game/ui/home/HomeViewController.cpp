/*
 * Drives the home view, from which the player goes on to the shop, the settings or the levels.
 * Show starts the transition, the home camera and the music, then writes the stored coins, best
 * score and stars into their texts. The click handlers each play a sound and ask for the next
 * view; none of them hides this one directly.
 */
#include "game/ui/home/HomeViewController.h"

#include "game/core/Events.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/MenuKeys.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

void HomeViewController::Show(const std::any&) {
    HomeViewRefs& refs = Refs();
    refs.Require(refs.ViewTransition, "ViewTransition").Show(true);
    Events::ChangeCameraState(CameraState::Home, false);
    Events::PlayAudio(AudioType::BgMusic);
    // Read once, so the text and the log line show the same number.
    const int coins = Events::GetValue(Value::Coin);
    refs.Require(refs.TotalCoinsText, "TotalCoinsText").Content = std::to_string(coins);
    engine::Log::Info("Total coins: {}", coins);
    // These totals are written only in Show, so a change while the view is up appears at the next
    // showing.
    refs.Require(refs.BestScoreText, "BestScoreText").Content =
        std::to_string(Events::GetValue(Value::BestScore));
    refs.Require(refs.TotalStarsText, "TotalStarsText").Content =
        std::to_string(Events::GetValue(Value::Stars));
    CarryFocus(*this, refs.TapToStartButton.Get());
}

void HomeViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void HomeViewController::RegisterEvents() {
    Listen(true);
}

void HomeViewController::UnregisterEvents() {
    Listen(false);
}

void HomeViewController::Listen(bool add) {
    // One list serves both adding and removing, which keeps the two in step.
    ListenClicks(this,
                 {{Refs().ShopButton, &HomeViewController::OnShopClicked},
                  {Refs().TapToStartButton, &HomeViewController::OnTapToStartClicked},
                  {Refs().SettingsButton, &HomeViewController::OnSettingsClicked}},
                 add);
}

void HomeViewController::OnShopClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Shop, false);
}

void HomeViewController::OnSettingsClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Settings, false);
}

void HomeViewController::OnTapToStartClicked() {
    // Has its own sound, unlike the other two buttons, which share the generic click.
    Events::PlayAudio(AudioType::PlayButtonClicked);
    // No run starts here; the tap leads to the Levels view.
    Events::ShowView(View::Levels, false);
}

} // namespace game
