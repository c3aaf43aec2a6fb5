#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/home/HomeViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// The main menu over the level's backdrop: the stored coins, best score and stars, the menu music and
// the home framing, and the ways on: tap to play (the levels view), the shop and the settings. Every
// showing reads the stored values again.
class HomeViewController : public BaseUiViewController<HomeViewRefs> {
    ENGINE_COMPONENT(HomeViewController)

public:
    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnShopClicked();
    void OnSettingsClicked();
    void OnTapToStartClicked();
    void Listen(bool add);
};

} // namespace game
