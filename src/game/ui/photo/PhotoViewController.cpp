/*
 * Runs the photo overlay, pairing its transition with a camera state: showing selects the photo
 * camera, hiding the pause one. Its two buttons take a screenshot or ask for the pause view.
 */
#include "game/ui/photo/PhotoViewController.h"

#include "game/core/Events.h"
#include "game/ui/GenericViewTransition.h"

#include "engine/ui/Button.h"

namespace game {

void PhotoViewController::Show(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Show(true);
    Events::ChangeCameraState(CameraState::Photo, true);
}

void PhotoViewController::Hide(const std::any&) {
    Refs().Require(Refs().ViewTransition, "ViewTransition").Hide(true);
    Events::ChangeCameraState(CameraState::Pause, true);
}

void PhotoViewController::RegisterEvents() {
    Listen(true);
}

void PhotoViewController::UnregisterEvents() {
    Listen(false);
}

void PhotoViewController::Listen(bool add) {
    // A button the template leaves unset gives a null pointer and is skipped. Removal builds its
    // delegate from the same object and handler as adding did, so that it matches the one to take
    // out.
    for (auto [button, handler] :
         {std::pair{Refs().CaptureButton.Get(), &PhotoViewController::OnCaptureClicked},
          std::pair{Refs().BackButton.Get(), &PhotoViewController::OnBackClicked}}) {
        if (button && add) {
            button->OnClick += {this, handler};
        } else if (button) {
            button->OnClick -= {this, handler};
        }
    }
}

void PhotoViewController::OnCaptureClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::TakeScreenshot();
}

void PhotoViewController::OnBackClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShowView(View::Pause, false);
}

} // namespace game
