#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column, in hierarchy order, Spacing apart; each keeps its own length along
// the flow. With ExpandAcross they take the full width of a column (height of a row).
class StackLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ExpandAcross = true;

    void Describe(FieldVisitor& v) override;
    void Arrange(const UiRect& rect, std::span<RectTransform* const> children) override;
    Vector2 ContentSize(const UiRect& rect, std::span<RectTransform* const> children) const override;
    int FlowAxis() const override { return m_axis; }

protected:
    explicit StackLayoutGroup(int axis) : m_axis(axis) {}

private:
    Vector2 ChildSize(const RectTransform& child, const UiRect& rect) const;

    int m_axis; // 0 a row (left to right), 1 a column (top to bottom)
};

class VerticalLayoutGroup : public StackLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : StackLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public StackLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : StackLayoutGroup(0) {}
};

} // namespace engine
