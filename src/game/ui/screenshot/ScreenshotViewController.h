#pragma once

#include "game/core/Events.h"
#include "game/ui/BaseUiViewController.h"
#include "game/ui/screenshot/ScreenshotViewData.h"
#include "game/ui/screenshot/ScreenshotViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Sequence.h"

#include <any>
#include <string_view>

namespace game {

class ScreenshotViewTransition;

// The screenshot card: pops up with the capture, shrinks to a thumbnail, and on a tap of the picture
// enlarges again. Its buttons save, share or throw the card away (the capture and any files stay). The
// screenshot controller makes it and shows it; while it is active it also answers the hub's open,
// semi-open, minimise and close requests of other views and the game flow.
class ScreenshotViewController : public BaseUiViewController<ScreenshotViewRefs> {
    ENGINE_COMPONENT(ScreenshotViewController)

public:
    static constexpr float kMinimiseDelay = 0.25f; // seconds shown full size before shrinking
    static constexpr float kMessageSeconds = 2.5f; // a note stays this long, then fades
    static constexpr float kMessageFadeSeconds = 0.4f;

    ScreenshotViewData m_viewData; // what is shown
    bool m_showingImage = false;   // the player has enlarged the card

    // `data` is a ScreenshotViewData.
    void Show(const std::any& data) override;
    // Throws the card away, then switches the view off.
    void Hide(const std::any& data) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void LateUpdate() override;

    // A short note on the card for the player ("Saved to Heat Run", "Could not save the picture").
    void ShowMessage(std::string_view message);

private:
    void OpenScreenshot(const Action& callback, float delay, bool blur);
    void HideScreenshot(const Action& callback, float delay, bool blur);
    void SemiOpenScreenshot(const Action& callback, float delay, bool blur);
    void CloseScreenshot(const Action& callback, float delay, bool blur);
    void OnShowImageClicked();
    void OnSaveClicked();
    void OnShareClicked();
    void OnDeleteClicked();
    void Subscribe(bool add);
    void FitToPicture();
    ScreenshotViewTransition& Transition();

    engine::Sequence m_message;
};

} // namespace game
