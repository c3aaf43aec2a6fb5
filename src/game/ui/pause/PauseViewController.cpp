#include "game/ui/pause/PauseViewController.h"

#include "game/core/Events.h"
#include "game/ui/ClickListeners.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace game {

void PauseViewController::Show(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    m_keys.Shown();
    CarryFocus(*this, Refs().ResumeButton.Get());
}

void PauseViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
}

void PauseViewController::RegisterEvents() {
    Listen(true);
}

void PauseViewController::UnregisterEvents() {
    Listen(false);
}

void PauseViewController::Listen(bool add) {
    ListenClicks(this,
                 {{Refs().HomeButton, &PauseViewController::OnHomeClicked},
                  {Refs().GalleryButton, &PauseViewController::OnGalleryClicked},
                  {Refs().PhotoButton, &PauseViewController::OnPhotoClicked},
                  {Refs().ResumeButton, &PauseViewController::OnResumeClicked}},
                 add);
    ListenBackKey(*this, {this, &PauseViewController::OnResumeKey}, add);
}

// The HUD's pause key resumes from here.
void PauseViewController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::P) ||
        engine::Input::GetControllerButtonDown(engine::ControllerButton::Start)) {
        OnResumeKey();
    }
}

// A click on a leaving pause view (the run has already resumed or gone home) changes nothing, so the
// level is reloaded once however often the button is pressed.
void PauseViewController::OnHomeClicked() {
    if (!Events::GetIsViewActive(View::Pause)) {
        return;
    }
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::DoFireReturnToHome();
}

// There is no gallery in this game: a template that has the button gets one that does nothing.
void PauseViewController::OnGalleryClicked() {}

void PauseViewController::OnPhotoClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Photo, false);
}

// The game flow plays the click as it resumes.
void PauseViewController::OnResumeClicked() {
    if (Events::GetIsViewActive(View::Pause)) {
        Events::DoFireGameResume();
    }
}

// After this frame's updates: the HUD that comes back must not read the same key press as its own
// pause or back key.
void PauseViewController::OnResumeKey() {
    if (m_keys.Open()) {
        StartRoutine(ResumeAtEndOfFrame());
    }
}

engine::Routine PauseViewController::ResumeAtEndOfFrame() {
    co_await engine::Wait::EndOfFrame();
    OnResumeClicked();
}

} // namespace game
