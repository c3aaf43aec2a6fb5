/*
 * Turns the settings view's switch and buttons into changes of the master volume, the stored
 * volume preference and the view on screen. Show brings the widgets in line with the stored
 * volume, and from then on OnMuteChanged keeps picture, device and preference in step.
 * RegisterEvents and UnregisterEvents share Listen, so whatever is subscribed is also what gets
 * removed.
 */
#include "game/ui/settings/SettingsViewController.h"

#include "game/core/Events.h"
#include "game/data/Configs.h"
#include "game/data/Prefs.h"
#include "game/data/TeamConfig.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AddressOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

namespace game {

// A stored volume between the two (not written here) shows neither picture. The switch is set to the
// stored sound too, so its first press always changes what the player hears.
void SettingsViewController::Show(const std::any&) {
    // A stored 0.5 hides both pictures but leaves the switch on, so the first press turns the
    // sound off.
    const float volume = Events::GetVolume();
    ShowVolume(volume, volume >= 1.0f);
    // Set without notifying, since OnMuteChanged would play a click and overwrite the stored
    // volume with 0 or 1 merely because the view opened.
    Refs().Require(Refs().MuteButton, "MuteButton").SetIsOnWithoutNotify(volume > 0.0f);
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_backKey.Shown();
    CarryFocus(*this, Refs().MuteButton.Get());
}

void SettingsViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void SettingsViewController::ShowVolume(float volume, bool soundOn) {
    Refs().Require(Refs().MuteGraphics, "MuteGraphics").GetGameObject().SetActive(volume <= 0.0f);
    Refs().Require(Refs().UnmuteGraphics, "UnmuteGraphics").GetGameObject().SetActive(soundOn);
}

void SettingsViewController::RegisterEvents() {
    Listen(true);
}

void SettingsViewController::UnregisterEvents() {
    Listen(false);
}

void SettingsViewController::Listen(bool add) {
    if (engine::Toggle* mute = Refs().MuteButton.Get()) {
        // Built afresh on each call, so removal relies on two delegates of the same object and
        // method being equal.
        const engine::Delegate<void(bool)> changed(this, &SettingsViewController::OnMuteChanged);
        mute->OnValueChanged = add ? mute->OnValueChanged + changed : mute->OnValueChanged - changed;
    }
    ListenClicks(this,
                 {{Refs().ReturnButton, &SettingsViewController::OnReturnClicked},
                  {Refs().PrivacyPolicyButton, &SettingsViewController::OnPrivacyPolicyClicked},
                  {Refs().CreditButton, &SettingsViewController::OnCreditClicked}},
                 add);
    ListenBackKey(*this, {this, &SettingsViewController::OnBackKey}, add);
}

// Heard at once: the master volume changes before the choice is stored.
void SettingsViewController::OnMuteChanged(bool soundOn) {
    Events::PlayAudio(AudioType::GenericUiClick);
    // The volume is exactly 0 or 1 here, so ShowVolume always leaves one picture shown and the
    // other hidden.
    const float volume = soundOn ? 1.0f : 0.0f;
    GetWorld().Service<engine::AudioDevice>().SetMasterVolume(volume);
    ShowVolume(volume, soundOn);
    Prefs::SetFloat(kVolumeKey, volume);
}

void SettingsViewController::OnReturnClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Home, false);
}

void SettingsViewController::OnPrivacyPolicyClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    engine::OpenWebAddress(Configs::Get(Configs::TeamConfig).PrivacyPolicy);
}

void SettingsViewController::OnCreditClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Credits, false);
}

void SettingsViewController::OnBackKey() {
    // The gate, told in Show that the view came up, decides whether this press counts; one that
    // does takes the return button's path, click sound included.
    if (m_backKey.Open()) {
        OnReturnClicked();
    }
}

} // namespace game
