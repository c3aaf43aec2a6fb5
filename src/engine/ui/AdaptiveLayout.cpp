/*
 * Swaps a rectangle between two sets of placing fields when the screen's aspect crosses a
 * threshold. The first Adapt with HasPortrait set saves the rectangle's own fields as the
 * landscape set; later calls write only on a crossing, and changes made to the live rectangle are
 * not saved back.
 */
#include "engine/ui/AdaptiveLayout.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectLayout::Describe(FieldVisitor& v) {
    v.Field("AnchorMin", AnchorMin);
    v.Field("AnchorMax", AnchorMax);
    v.Field("Pivot", Pivot);
    v.Field("SizeDelta", SizeDelta);
    v.Field("AnchoredPosition", AnchoredPosition);
}

RectLayout RectLayout::Of(const RectTransform& rect) {
    // Filled by position, so the order must match RectLayout's declaration; all five are Vector2,
    // and a swap would compile.
    return {rect.AnchorMin, rect.AnchorMax, rect.Pivot, rect.SizeDelta, rect.AnchoredPosition};
}

void RectLayout::ApplyTo(RectTransform& rect) const {
    rect.AnchorMin = AnchorMin;
    rect.AnchorMax = AnchorMax;
    rect.Pivot = Pivot;
    rect.SizeDelta = SizeDelta;
    rect.AnchoredPosition = AnchoredPosition;
}

void AdaptiveLayout::Describe(FieldVisitor& v) {
    v.Field("HasPortrait", HasPortrait);
    v.Field("Portrait", Portrait);
    v.Field("PortraitBelowAspect", PortraitBelowAspect);
    v.Field("MaxSize", MaxSize);
}

void AdaptiveLayout::Adapt(RectTransform& rect, Vector2 screenPixels) {
    if (!HasPortrait) {
        return;
    }
    // 1080 by 1920 gives 0.5625, portrait at the default threshold of 1; a zero height counts as
    // landscape and avoids the division.
    const bool portrait = screenPixels.y > 0.0f && screenPixels.x / screenPixels.y < PortraitBelowAspect;
    if (!m_captured) {
        m_landscape = RectLayout::Of(rect); // the template's own fields
        m_captured = true;
    } else if (portrait == m_portrait) {
        return;
    }
    m_portrait = portrait;
    (portrait ? Portrait : m_landscape).ApplyTo(rect);
}

} // namespace engine
