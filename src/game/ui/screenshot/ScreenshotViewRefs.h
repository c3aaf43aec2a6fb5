#pragma once

#include "game/ui/BaseUiViewRefs.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {
class AspectRatioFitter;
class Button;
class CanvasGroup;
class RawImage;
class RectTransform;
class Text;
} // namespace engine

namespace game {

class ScreenshotViewTransition;

// The screenshot card's widgets, set in its template.
class ScreenshotViewRefs : public BaseUiViewRefs<> {
    ENGINE_COMPONENT(ScreenshotViewRefs)

public:
    engine::Ref<engine::RawImage> ScreenshotHolder;
    engine::Ref<ScreenshotViewTransition> ViewTransition;
    engine::Ref<engine::Button> ShowImageButton; // the picture itself: enlarges and shrinks the card
    engine::Ref<engine::Button> SaveButton;
    engine::Ref<engine::Button> ShareButton;
    engine::Ref<engine::Button> DeleteButton;
    engine::Ref<engine::RectTransform> FrameRectTransform;
    engine::Ref<engine::AspectRatioFitter> AspectRatioFitter; // keeps the picture at the capture's shape
    // A short note for the player (saved, shared, or what failed): the text and the group that fades it.
    engine::Ref<engine::Text> MessageText;
    engine::Ref<engine::CanvasGroup> MessageGroup;

    void Describe(engine::FieldVisitor& v) override;
};

} // namespace game
