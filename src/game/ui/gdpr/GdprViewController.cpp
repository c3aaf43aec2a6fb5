#include "game/ui/gdpr/GdprViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Prefs.h"
#include "game/data/TeamConfig.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"
#include "game/ui/MenuKeys.h"

#include "engine/platform/AddressOpener.h"

namespace game {

void GdprViewController::Show(const std::any& data) {
    const auto* viewData = std::any_cast<GdprViewData>(&data);
    ViewData = viewData ? std::optional<GdprViewData>(*viewData) : std::nullopt;
    m_answered = false;
    CarryFocus(*this, Refs().AcceptButton.Get());
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
}

void GdprViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void GdprViewController::RegisterEvents() {
    Listen(true);
}

void GdprViewController::UnregisterEvents() {
    Listen(false);
}

void GdprViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().PrivacyPolicyButton, &GdprViewController::OnPrivacyPolicyClicked},
                  {Refs().AcceptButton, &GdprViewController::OnAcceptClicked},
                  {Refs().NoThanksButton, &GdprViewController::OnNoThanksClicked}},
                 add);
}

// Anything but an http or https address is refused with a warning.
void GdprViewController::OnPrivacyPolicyClicked() {
    engine::OpenWebAddress(Configs::Get(Configs::TeamConfig).PrivacyPolicy);
}

void GdprViewController::OnAcceptClicked() {
    Answer(1);
}

void GdprViewController::OnNoThanksClicked() {
    Answer(0);
}

// Store, hide, initialise advertising with the answer, then hand back to the caller.
void GdprViewController::Answer(int answer) {
    if (m_answered) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    m_answered = true; // after the sound, which throws while the sound settings are still loading
    Prefs::SetInt(kConsentKey, answer);
    Events::HideView(View::GDPR);
    Events::DoInitAds();
    Events::UpdateConsent(answer > 0);
    if (ViewData && ViewData->Callback) {
        ViewData->Callback();
    }
}

} // namespace game
