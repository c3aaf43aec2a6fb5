/*
 * Rewrites a rectangle's size fields so that, once its anchors are resolved against the parent,
 * its sides have the wanted ratio.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void AspectRatioFitter::Describe(FieldVisitor& v) {
    v.Field("Mode", Mode);
    v.Field("AspectRatio", AspectRatio);
}

void AspectRatioFitter::Fit(RectTransform& rect, const UiRect& parentRect) const {
    // Keeps the divisions below away from zero and negative ratios.
    const float ratio = std::max(AspectRatio, 1e-4f);
    const Vector2 parent = parentRect.Size;
    const Vector2 spanned = (rect.AnchorMax - rect.AnchorMin) * parent;
    switch (Mode) {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        // A side is its anchor span plus SizeDelta: spans of 100 and 40, SizeDelta.x 60 and ratio
        // 2 give a height of 80, so SizeDelta.y becomes 40.
        rect.SizeDelta.y = (spanned.x + rect.SizeDelta.x) / ratio - spanned.y;
        return;
    case AspectMode::HeightControlsWidth:
        rect.SizeDelta.x = (spanned.y + rect.SizeDelta.y) * ratio - spanned.x;
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        const bool parentWider = parent.x > parent.y * ratio;
        const bool byHeight = Mode == AspectMode::FitInParent ? parentWider : !parentWider;
        const Vector2 size =
            byHeight ? Vector2(parent.y * ratio, parent.y) : Vector2(parent.x, parent.x / ratio);
        rect.AnchorMin = Vector2(0.0f);
        rect.AnchorMax = Vector2(1.0f);
        rect.AnchoredPosition = Vector2(0.0f);
        // The anchors now span the whole parent, so the delta is the difference: fitting ratio 1
        // into 200 by 100 gives (-100, 0).
        rect.SizeDelta = size - parent;
        return;
    }
    }
}

} // namespace engine
