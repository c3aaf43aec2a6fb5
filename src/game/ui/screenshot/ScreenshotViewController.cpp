/*
 * Runs the screenshot card, which holds one picture and moves between open, semi-open, thumbnail
 * and deleted through its transition. The moves come from three sides: Show itself, hub events
 * that bring their own callback and delay, and the card's buttons. Hide and the close event
 * deactivate the card's object from the transition's callback, not at once. A short message can
 * also be shown and faded on the card.
 */
#include "game/ui/screenshot/ScreenshotViewController.h"

#include "game/ui/screenshot/ScreenshotViewTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiTweens.h"

#include <string>

namespace game {

ScreenshotViewTransition& ScreenshotViewController::Transition() {
    return Refs().Require(Refs().ViewTransition, "ViewTransition");
}

// Pops up full size, then shrinks to the thumbnail.
void ScreenshotViewController::Show(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or different argument instead of
    // throwing; the card then keeps the data it had.
    if (const auto* given = std::any_cast<ScreenshotViewData>(&data)) {
        m_viewData = *given;
    }
    m_showingImage = false;
    // The callback can run after this call has returned, so it holds a Ref and tests it before
    // use, not a bare this.
    engine::Ref<ScreenshotViewController> self(this);
    Transition().Open(
        [self] {
            if (self) {
                self->Transition().Hide({}, kMinimiseDelay);
            }
        },
        0.0f);
    Refs().Require(Refs().ScreenshotHolder, "ScreenshotHolder").Texture = m_viewData.Screenshot;
    FitToPicture();
}

// A capture of a screen that changed size since the card was shown changes the picture's shape.
void ScreenshotViewController::LateUpdate() {
    FitToPicture();
}

void ScreenshotViewController::FitToPicture() {
    const TexturePtr& picture = m_viewData.Screenshot;
    // Without a picture, or with one of zero height, the last ratio stays and nothing is divided
    // by zero. The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division
    // would give 1.
    if (picture && picture->Height() > 0) {
        Refs().Require(Refs().AspectRatioFitter, "AspectRatioFitter").AspectRatio =
            static_cast<float>(picture->Width()) / static_cast<float>(picture->Height());
    }
}

void ScreenshotViewController::Hide(const std::any&) {
    // The callback refers to the card's object and not to this controller, so it needs only that
    // object to be alive.
    engine::Ref<engine::GameObject> card(&GetGameObject());
    Transition().Delete(
        [card] {
            if (card) {
                card->SetActive(false);
            }
        },
        0.0f);
}

void ScreenshotViewController::RegisterEvents() {
    Subscribe(true);
}

void ScreenshotViewController::UnregisterEvents() {
    Subscribe(false);
}

void ScreenshotViewController::Subscribe(bool add) {
    Events::OnOpenScreenshot.SetSubscribed({this, &ScreenshotViewController::OpenScreenshot}, add);
    Events::OnMinimiseScreenshot.SetSubscribed({this, &ScreenshotViewController::HideScreenshot}, add);
    Events::OnSemiOpenScreenshot.SetSubscribed({this, &ScreenshotViewController::SemiOpenScreenshot}, add);
    Events::OnCloseScreenshot.SetSubscribed({this, &ScreenshotViewController::CloseScreenshot}, add);
    // Adds or removes one click handler; a button missing from the template is passed over.
    const auto listen = [add](engine::Button* button, const engine::Delegate<void()>& handler) {
        if (button && add) {
            button->OnClick += handler;
        } else if (button) {
            button->OnClick -= handler;
        }
    };
    ScreenshotViewRefs& refs = Refs();
    listen(refs.ShowImageButton.Get(), {this, &ScreenshotViewController::OnShowImageClicked});
    listen(refs.SaveButton.Get(), {this, &ScreenshotViewController::OnSaveClicked});
    listen(refs.ShareButton.Get(), {this, &ScreenshotViewController::OnShareClicked});
    listen(refs.DeleteButton.Get(), {this, &ScreenshotViewController::OnDeleteClicked});
}

void ScreenshotViewController::OpenScreenshot(const Action& callback, float delay, bool) {
    Transition().Open(callback, delay);
}

void ScreenshotViewController::HideScreenshot(const Action& callback, float delay, bool) {
    Transition().Hide(callback, delay);
}

void ScreenshotViewController::SemiOpenScreenshot(const Action& callback, float delay, bool blur) {
    Transition().SemiOpen(callback, delay, blur);
}

void ScreenshotViewController::CloseScreenshot(const Action& callback, float delay, bool) {
    engine::Ref<engine::GameObject> card(&GetGameObject());
    Transition().Delete(
        [callback, card] {
            // The caller's callback is optional and runs while the card is still active. The card
            // is tested after it, since the callback may have destroyed it.
            if (callback) {
                callback();
            }
            if (card) {
                card->SetActive(false);
            }
        },
        delay);
}

// Over the continue view the card comes back to its semi-open size, elsewhere to its thumbnail.
void ScreenshotViewController::OnShowImageClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    // Show resets this flag, so the first click after showing opens the picture, the second
    // shrinks it, and so on.
    m_showingImage = !m_showingImage;
    if (m_showingImage) {
        Transition().Open({}, 0.0f);
    } else if (Events::GetIsViewActive(View::Continue)) {
        Transition().SemiOpen({}, 0.0f, false);
    } else {
        Transition().Hide({}, 0.0f);
    }
}

void ScreenshotViewController::OnSaveClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::SaveLastScreenshot();
    engine::Log::Info("OnSaveButtonClicked ---> Clicked");
}

void ScreenshotViewController::OnShareClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    Events::ShareLastScreenshot();
    engine::Log::Info("OnShareButtonClicked ---> Clicked");
}

void ScreenshotViewController::OnDeleteClicked() {
    Events::PlayAudio(AudioType::GenericUiClick);
    // Hide ignores its argument, so an empty one will do.
    Hide({});
}

// Shown at once, held, then faded on real time; a newer note replaces the one still showing.
void ScreenshotViewController::ShowMessage(std::string_view message) {
    engine::Text* text = Refs().MessageText.Get();
    engine::CanvasGroup* group = Refs().MessageGroup.Get();
    if (!text || !group) {
        return;
    }
    // Stops the earlier note's fade first; left running, it would go on lowering the alpha that is
    // set to full below.
    m_message.Kill();
    text->Content = std::string(message);
    group->Alpha = 1.0f;
    engine::Sequence fade = engine::Tweens::NewSequence();
    // The hold comes before the fade in one sequence, so the note is gone after kMessageSeconds
    // plus kMessageFadeSeconds. The real clock keeps it moving while game time stands still.
    fade.AppendInterval(kMessageSeconds)
        .Append(engine::UiTweens::Fade(*group, 0.0f, kMessageFadeSeconds))
        .SetLink(group->GetGameObject())
        .SetUpdate(engine::UpdateClock::Real);
    m_message = fade;
}

} // namespace game
