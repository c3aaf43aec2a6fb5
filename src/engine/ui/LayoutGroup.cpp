/*
 * Supplies the geometry that concrete layout groups build on. Offsets here run right and down from
 * the top-left corner, while rectangles and anchored positions have y going up, so the helpers
 * convert between the two.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace engine {

void UiPadding::Describe(FieldVisitor& v) {
    v.Field("Left", Left);
    v.Field("Right", Right);
    v.Field("Top", Top);
    v.Field("Bottom", Bottom);
}

void LayoutGroup::Describe(FieldVisitor& v) {
    v.Field("Padding", Padding);
    v.Field("ChildAlignment", ChildAlignment);
    v.Field("FitContent", FitContent);
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 offset, Vector2 size) {
    // With both anchors on one point, SizeDelta is the child's whole size. For offset (10, 20),
    // size (100, 40) and a centred pivot, the position becomes (60, -40).
    child.AnchorMin = {0.0f, 1.0f};
    child.AnchorMax = {0.0f, 1.0f};
    child.SizeDelta = size;
    child.AnchoredPosition = {offset.x + child.Pivot.x * size.x,
                              -(offset.y + (1.0f - child.Pivot.y) * size.y)};
}

UiRect LayoutGroup::Inner(const UiRect& rect) const {
    return UiRect::FromMinMax(rect.Min + Vector2(Padding.Left, Padding.Bottom),
                              rect.Max() - Vector2(Padding.Right, Padding.Top));
}

Vector2 LayoutGroup::BlockOffset(const UiRect& rect, Vector2 content) const {
    // Content larger than the inner rectangle leaves no spare room, so it starts at the top-left
    // padding whatever the alignment.
    const Vector2 spare = glm::max(Inner(rect).Size - content, Vector2(0.0f));
    // The enum value is read as a 3 by 3 grid, row by row; each step adds half the spare room, so
    // 60 spare units shift a middle column by 30.
    const int column = static_cast<int>(ChildAlignment) % 3;
    const int row = static_cast<int>(ChildAlignment) / 3;
    return Vector2(Padding.Left, Padding.Top) +
           spare * Vector2(static_cast<float>(column), static_cast<float>(row)) * 0.5f;
}

Vector2 LayoutGroup::NaturalSize(const RectTransform& child, const UiRect& rect) {
    // Anchors spanning the full width of a 300-unit rectangle with a SizeDelta of -20 give 280.
    return (child.AnchorMax - child.AnchorMin) * rect.Size + child.SizeDelta;
}

} // namespace engine
