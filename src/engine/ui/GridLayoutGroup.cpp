/*
 * Lays children out in equal cells, filling rows from the left whatever the constraint. Cells
 * settles the column and row counts, ContentSize turns them into a size, and Arrange uses both, so
 * measuring and placing agree for the same rectangle and child count.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::Describe(FieldVisitor& v) {
    LayoutGroup::Describe(v);
    v.Field("CellSize", CellSize);
    v.Field("Spacing", Spacing);
    v.Field("Constraint", Constraint);
    v.Field("ConstraintCount", ConstraintCount);
}

glm::ivec2 GridLayoutGroup::Cells(const UiRect& rect, size_t count) const {
    const int n = static_cast<int>(count);
    const int fixed = std::max(1, ConstraintCount);
    int columns = 1;
    switch (Constraint) {
    case GridConstraint::Flexible: {
        // A row of n cells has n - 1 gaps, so one extra gap is added to the width before dividing
        // by cell plus gap: width 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The
        // small 1e-3 keeps rounding from losing a column that just fits.
        const float width = Inner(rect).Size.x + Spacing.x;
        columns = std::max(
            1, static_cast<int>(std::floor((width + 1e-3f) / std::max(CellSize.x + Spacing.x, 1e-3f))));
        break;
    }
    case GridConstraint::FixedColumnCount:
        columns = fixed;
        break;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 2 rows need 4 columns.
        columns = std::max(1, (n + fixed - 1) / fixed);
        break;
    }
    // No more columns than children, so alignment sees only the used width; at least one, since
    // Arrange divides by it.
    columns = std::min(columns, std::max(n, 1));
    return {columns, n == 0 ? 0 : (n + columns - 1) / columns};
}

Vector2 GridLayoutGroup::ContentSize(const UiRect& rect, std::span<RectTransform* const> children) const {
    const glm::ivec2 cells = Cells(rect, children.size());
    Vector2 size{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (cells[axis] > 0) {
            size[axis] = static_cast<float>(cells[axis]) * CellSize[axis] +
                         static_cast<float>(cells[axis] - 1) * Spacing[axis];
        }
    }
    return size + Vector2(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
}

void GridLayoutGroup::Arrange(const UiRect& rect, std::span<RectTransform* const> children) {
    const glm::ivec2 cells = Cells(rect, children.size());
    const Vector2 padding(Padding.Left + Padding.Right, Padding.Top + Padding.Bottom);
    // BlockOffset adds the padding itself, so it is taken off the content size here.
    const Vector2 start = BlockOffset(rect, ContentSize(rect, children) - padding);
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % cells.x;
        const int row = static_cast<int>(i) / cells.x;
        const Vector2 offset = start + Vector2(column, row) * (CellSize + Spacing);
        PlaceChild(*children[i], offset, CellSize);
    }
}

} // namespace engine
