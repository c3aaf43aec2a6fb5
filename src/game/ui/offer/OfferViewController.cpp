/*
 * Runs the offer view: it plays the show and hide transitions, wires two buttons and the back key,
 * and pays coins when an advertisement reports that it was watched. The button and the back key
 * both end in the same leave handler, so its active-view check covers both.
 */
#include "game/ui/offer/OfferViewController.h"

#include "game/core/Events.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void OfferViewController::Show(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_backKey.Shown();
    CarryFocus(*this, Refs().GetCoins_RewardedButton.Get());
}

void OfferViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void OfferViewController::RegisterEvents() {
    Listen(true);
}

void OfferViewController::UnregisterEvents() {
    Listen(false);
}

void OfferViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().GetCoins_RewardedButton, &OfferViewController::OnGetCoinsClicked},
                  {Refs().BackButton, &OfferViewController::OnBackClicked}},
                 add);
    ListenBackKey(*this, {this, &OfferViewController::OnBackKey}, add);
}

// The coins are the player's once the advertisement was watched, even if the view has gone by then.
void OfferViewController::OnGetCoinsClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::DoShowRewarded(&OfferViewController::OnAdWatched);
}

// Static, so the callback holds no pointer to the view and needs none when the advertisement ends.
void OfferViewController::OnAdWatched(bool watched) {
    if (!watched) {
        return;
    }
    // The total is read now and not at the click, so coins gained or spent meanwhile are kept: 120
    // becomes 170.
    const int total = Events::GetValue(Value::Coin) + kFreeCoins;
    Events::SetValue(Value::Coin, total);
    engine::Log::Info("TotalCoin : {0}", total);
}

// A second click during the leave animation has nothing left to hide.
void OfferViewController::OnBackClicked() {
    if (!Events::GetIsViewActive(View::Offer)) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::HideView(View::Offer);
}

void OfferViewController::OnBackKey() {
    if (m_backKey.Open()) {
        OnBackClicked();
    }
}

} // namespace game
