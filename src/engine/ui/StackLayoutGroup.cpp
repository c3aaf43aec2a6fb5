/*
 * Lays out children one after another along m_axis and aligns them on the other axis, 1 - m_axis,
 * so one body of code serves rows and columns. ContentSize and Arrange both measure through
 * ChildSize, which keeps the reported size and the placed size in step.
 */
#include "engine/ui/StackLayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void StackLayoutGroup::Describe(FieldVisitor& v) {
    LayoutGroup::Describe(v);
    v.Field("Spacing", Spacing);
    v.Field("ExpandAcross", ExpandAcross);
}

Vector2 StackLayoutGroup::ChildSize(const RectTransform& child, const UiRect& rect) const {
    Vector2 size = NaturalSize(child, rect);
    if (ExpandAcross) {
        const int across = 1 - m_axis;
        size[across] = Inner(rect).Size[across];
    }
    return size;
}

Vector2 StackLayoutGroup::ContentSize(const UiRect& rect, std::span<RectTransform* const> children) const {
    Vector2 content{0.0f};
    const int across = 1 - m_axis;
    for (const RectTransform* child : children) {
        const Vector2 size = ChildSize(*child, rect);
        content[m_axis] += size[m_axis];
        content[across] = std::max(content[across], size[across]);
    }
    // With no children, size() - 1 would wrap round to a huge unsigned number. Three children 20
    // long with Spacing 5 give 60 + 2 * 5 = 70.
    if (!children.empty()) {
        content[m_axis] += Spacing * static_cast<float>(children.size() - 1);
    }
    return content + Vector2(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
}

void StackLayoutGroup::Arrange(const UiRect& rect, std::span<RectTransform* const> children) {
    const Vector2 padding(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    const Vector2 block = ContentSize(rect, children) - padding;
    const Vector2 start = BlockOffset(rect, block);
    const int across = 1 - m_axis;
    const int alignment = static_cast<int>(ChildAlignment);
    // Turns the anchor into 0, 0.5 or 1 of the leftover cross space: value 5 gives 5 % 3 = 2, so
    // 1.0, in a column, and 5 / 3 = 1, so 0.5, in a row.
    const float acrossAlign = static_cast<float>(across == 0 ? alignment % 3 : alignment / 3) * 0.5f;
    float along = 0.0f;
    for (RectTransform* child : children) {
        const Vector2 size = ChildSize(*child, rect);
        Vector2 offset = start;
        offset[m_axis] += along;
        offset[across] += (block[across] - size[across]) * acrossAlign;
        PlaceChild(*child, offset, size);
        along += size[m_axis] + Spacing;
    }
}

} // namespace engine
