/*
 * Computes a widget's rectangle and the matrix that maps it to screen pixels. Place derives them
 * from the anchors, pivot and the parent's placement, while PlaceAsScreen starts the chain at the
 * canvas and overwrites its layout fields. Both also keep the parent size and anchor reference
 * that SetSize and LocalPosition use, so those answer for the last layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

void RectTransform::Describe(FieldVisitor& v) {
    v.Field("AnchorMin", AnchorMin);
    v.Field("AnchorMax", AnchorMax);
    v.Field("Pivot", Pivot);
    v.Field("SizeDelta", SizeDelta);
    v.Field("AnchoredPosition", AnchoredPosition);
}

void RectTransform::Place(const UiRect& parentRect, const glm::mat3& parentToScreen, float canvasScale,
                          Vector2 maxSize) {
    const Vector2 anchorMinAt = parentRect.Min + AnchorMin * parentRect.Size;
    const Vector2 anchorMaxAt = parentRect.Min + AnchorMax * parentRect.Size;
    const Vector2 free = anchorMaxAt - anchorMinAt + SizeDelta;
    // Each side is capped on its own, and a cap of 0 leaves it free. With a free width of 380, a
    // cap of 300 and a pivot at 0, the pivot then moves by -0.5 * (300 - 380) = 40, half of what
    // was cut.
    const Vector2 size = glm::mix(free, glm::min(free, maxSize), glm::greaterThan(maxSize, Vector2(0.0f)));
    m_parentSize = parentRect.Size;
    m_anchorReference = glm::mix(anchorMinAt, anchorMaxAt, Pivot);
    // A capped side keeps the centre the free one had.
    const Vector2 pivotAt = m_anchorReference + AnchoredPosition + (Pivot - 0.5f) * (size - free);

    // Scale, then the rotation seen from the screen (about z), then the move to the pivot.
    const Transform& transform = GetTransform();
    const glm::mat3 rotation = glm::mat3_cast(transform.LocalRotation());
    const Vector3 scale = transform.LocalScale();
    glm::mat3 local(1.0f);
    // Dropping z flattens the turned axis onto the screen: 60 degrees about y halves the width.
    local[0] = glm::vec3(rotation[0][0] * scale.x, rotation[0][1] * scale.x, 0.0f);
    local[1] = glm::vec3(rotation[1][0] * scale.y, rotation[1][1] * scale.y, 0.0f);
    local[2] = glm::vec3(pivotAt, 1.0f);

    // The pivot is the rectangle's origin, so the matrix scales and turns about it.
    m_placement.Rect = {-Pivot * size, size};
    m_placement.ToScreen = parentToScreen * local;
    m_placement.CanvasScale = canvasScale;
}

void RectTransform::PlaceAsScreen(Vector2 screenPixels, float canvasScale) {
    const Vector2 size = screenPixels / canvasScale;
    // Driven: the fields read back as a rectangle hanging from the screen's bottom-left corner.
    m_parentSize = size;
    m_anchorReference = Vector2(0.0f);
    AnchorMin = Vector2(0.0f);
    AnchorMax = Vector2(0.0f);
    SizeDelta = size;
    AnchoredPosition = size * Pivot;
    m_placement.Rect = {-Pivot * size, size};
    m_placement.ToScreen = glm::mat3(1.0f);
    m_placement.ToScreen[0][0] = canvasScale;
    m_placement.ToScreen[1][1] = canvasScale;
    m_placement.ToScreen[2] = glm::vec3(screenPixels * Pivot, 1.0f);
    m_placement.CanvasScale = canvasScale;
}

} // namespace engine
