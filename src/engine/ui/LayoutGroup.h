#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"

#include <span>

namespace engine {

class FieldVisitor;
class RectTransform;

// Canvas units kept clear inside a layout group's rectangle.
struct UiPadding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    void Describe(FieldVisitor& v);
};

// Places its object's active children (those with a RectTransform) each layout pass, overriding their
// anchors, positions and sizes. With FitContent it also resizes its own rectangle along the flow to
// hold them all (the content of a scrolling list).
class LayoutGroup : public Component {
public:
    UiPadding Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft; // where the children sit when they leave room
    bool FitContent = false;

    void Describe(FieldVisitor& v) override;

    // `rect` is the group's own rectangle, in its own units.
    virtual void Arrange(const UiRect& rect, std::span<RectTransform* const> children) = 0;
    // The size the children need, padding included.
    virtual Vector2 ContentSize(const UiRect& rect, std::span<RectTransform* const> children) const = 0;
    // The axis FitContent resizes: 0 width, 1 height.
    virtual int FlowAxis() const = 0;

protected:
    // `offset` runs right and down from the rectangle's top-left corner to the child's.
    static void PlaceChild(RectTransform& child, Vector2 offset, Vector2 size);
    // Where a block of `content` size starts (right and down from the top-left) inside the padding.
    Vector2 BlockOffset(const UiRect& rect, Vector2 content) const;
    UiRect Inner(const UiRect& rect) const;
    // The size a child has in this rectangle by its own anchors and size.
    static Vector2 NaturalSize(const RectTransform& child, const UiRect& rect);
};

} // namespace engine
