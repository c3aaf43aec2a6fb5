/*
 * Pairs each widget reference of the screenshot card with the name under which the field visitor
 * meets it. The references are set in the card's template, so a name changed here has to change
 * there too, whatever the C++ member is called.
 */
#include "game/ui/screenshot/ScreenshotViewRefs.h"

#include "game/ui/screenshot/ScreenshotViewTransition.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ScreenshotViewRefs::Describe(engine::FieldVisitor& v) {
    v.Field("ScreenshotHolder", ScreenshotHolder);
    v.Field("ViewTransition", ViewTransition);
    v.Field("ShowImageButton", ShowImageButton);
    v.Field("SaveButton", SaveButton);
    v.Field("ShareButton", ShareButton);
    v.Field("DeleteButton", DeleteButton);
    v.Field("FrameRectTransform", FrameRectTransform);
    v.Field("AspectRatioFitter", AspectRatioFitter);
    v.Field("MessageText", MessageText);
    v.Field("MessageGroup", MessageGroup);
}

} // namespace game
