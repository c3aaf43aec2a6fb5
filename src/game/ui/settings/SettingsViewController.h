#pragma once

#include "game/ui/BaseUiViewController.h"
#include "game/ui/MenuKeys.h"
#include "game/ui/settings/SettingsViewRefs.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>

namespace game {

// Sound on or off for the whole game (stored as the "Volume" preference, 0 or 1), the privacy policy in
// the desktop's browser, and the way to the credits; its return button and the back key lead home.
class SettingsViewController : public BaseUiViewController<SettingsViewRefs> {
    ENGINE_COMPONENT(SettingsViewController)

public:
    static constexpr const char* kVolumeKey = "Volume";

    // The argument is not used.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnMuteChanged(bool soundOn);
    void OnReturnClicked();
    void OnPrivacyPolicyClicked();
    void OnCreditClicked();
    void OnBackKey();
    void ShowVolume(float volume, bool soundOn);
    void Listen(bool add);

    BackKeyGate m_backKey{View::Settings};
};

} // namespace game
