#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/win/WinViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// The screen of a won run: its score, and the ways on: the level again, the settings, or home.
class WinViewController : public BaseUiViewController<WinViewRefs> {
    ENGINE_COMPONENT(WinViewController)

public:
    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnRestartClicked();
    void OnSettingsClicked();
    void OnLeaderboardClicked();
    bool LeaveOnce();
    void Listen(bool add);

    bool m_left = false; // a button has been pressed since the last Show
};

} // namespace game
