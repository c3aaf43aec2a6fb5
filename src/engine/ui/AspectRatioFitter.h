#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// WidthControlsHeight / HeightControlsWidth: one side follows the other. FitInParent: as large as fits
// inside the parent; EnvelopeParent: as small as covers it (both centred).
ENGINE_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent)

// Keeps its object's rectangle at AspectRatio (width / height), e.g. a screenshot at the screen's shape.
class AspectRatioFitter : public Component {
    ENGINE_COMPONENT(AspectRatioFitter)

public:
    AspectMode Mode = AspectMode::None;
    float AspectRatio = 1.0f;

    void Describe(FieldVisitor& v) override;
    // Adjusts the rectangle's fields for a parent of this size; the layout pass calls it before placing.
    void Fit(RectTransform& rect, const UiRect& parentRect) const;
};

} // namespace engine
