#pragma once

#include "game/core/FlowViewData.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/gdpr/GdprViewRef.h"

#include "engine/assets/ComponentRegistry.h"

#include <any>
#include <optional>

namespace game {

// The consent question of a first start: may advertising be personalised? The answer is stored as
// "Consent" (1 accept, 0 no thanks), whose presence skips this view on every later start, and handed to
// advertising, which is initialised either way; then the caller's callback runs. The privacy policy
// opens in the desktop's browser.
class GdprViewController : public BaseUiViewController<GdprViewRef> {
    ENGINE_COMPONENT(GdprViewController)

public:
    static constexpr const char* kConsentKey = "Consent";

    std::optional<GdprViewData> ViewData; // of the last show

    // `data` is a GdprViewData, or anything else for no callback.
    void Show(const std::any& data) override;
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    void OnPrivacyPolicyClicked();
    void OnAcceptClicked();
    void OnNoThanksClicked();
    void Answer(int answer);
    void Listen(bool add);

    // Only the first press of a showing answers: the buttons stay pressable while the view leaves, and a
    // second callback would load the next scene twice.
    bool m_answered = false;
};

} // namespace game
