#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/offer/OfferViewRef.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// Over the shop when a vehicle costs more coins than the player has: a rewarded advertisement for
// kFreeCoins coins, as often as the player likes, and the way back to the shop (its button or the
// back key). The shop below stays up and shows the new total.
class OfferViewController : public BaseUiViewController<OfferViewRef> {
    ENGINE_COMPONENT(OfferViewController)

public:
    static constexpr int kFreeCoins = 50;

    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnGetCoinsClicked();
    void OnBackClicked();
    void OnBackKey();
    static void OnAdWatched(bool watched);
    void Listen(bool add);

    BackKeyGate m_backKey{View::Offer};
};

} // namespace game
