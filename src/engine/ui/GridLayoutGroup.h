#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Flexible: as many columns as fit the width. Otherwise ConstraintCount columns or rows.
ENGINE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in equal cells, row by row from the top-left, in hierarchy order.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)

public:
    Vector2 CellSize{100.0f, 100.0f};
    Vector2 Spacing{0.0f, 0.0f};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    void Describe(FieldVisitor& v) override;
    void Arrange(const UiRect& rect, std::span<RectTransform* const> children) override;
    Vector2 ContentSize(const UiRect& rect, std::span<RectTransform* const> children) const override;
    // A grid of fixed rows grows sideways; every other grid grows downwards.
    int FlowAxis() const override { return Constraint == GridConstraint::FixedRowCount ? 0 : 1; }

    // Columns and rows for this many children in this rectangle.
    glm::ivec2 Cells(const UiRect& rect, size_t count) const;
};

} // namespace engine
