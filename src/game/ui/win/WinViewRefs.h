#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class GenericViewTransition;

// The win view's widgets, set in its template. The rate, unlock, mail, share, gallery and upload buttons
// and the unlock and promotion texts are the template's own: the view gives them nothing to do.
class WinViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(WinViewRefs)

public:
    engine::Ref<engine::Button> RateButton;
    engine::Ref<engine::Button> UnlockButton;
    engine::Ref<engine::Button> MailButton;
    engine::Ref<engine::Button> ShareButton;
    engine::Ref<engine::Button> SaveToGalleryButton;
    engine::Ref<engine::Button> UploadToGiphyButton;
    engine::Ref<engine::Button> RestartButton;     // plays the level again
    engine::Ref<engine::Button> LeaderboardButton; // leads home
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::Text> UnlockInText;
    engine::Ref<engine::Text> PromoText;
    engine::Ref<engine::Text> NewBestScoresText; // the run's score
    engine::Ref<GenericViewTransition> ViewTransition;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
