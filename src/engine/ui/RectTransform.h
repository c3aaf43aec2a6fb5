#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

// A widget's rectangle, placed relative to its parent's rectangle each layout pass. Sizes and positions
// are in canvas units (+y up). The object's Transform keeps the hierarchy and gives the local scale
// and rotation (about the pivot); its local position is not used: AnchoredPosition places the widget.
class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)

public:
    // Fractions of the parent's rectangle (0, 0 bottom-left to 1, 1 top-right) the corners hang from.
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    // The point of this rectangle that AnchoredPosition places, and that scale and rotation turn about.
    Vector2 Pivot{0.5f, 0.5f};
    // Canvas units added to the distance between the anchors: the size itself when the anchors meet.
    Vector2 SizeDelta{100.0f, 100.0f};
    // Canvas units from the anchors' reference point (the anchors blended by the pivot) to the pivot.
    Vector2 AnchoredPosition{0.0f, 0.0f};

    void Describe(FieldVisitor& v) override;

    // What the last layout pass made of the fields above.
    const UiPlacement& Placement() const { return m_placement; }
    const UiRect& Rect() const { return m_placement.Rect; }
    Vector2 ScreenCenter() const { return m_placement.ScreenCenter(); }
    bool ContainsScreenPoint(Vector2 screen) const { return m_placement.ContainsScreenPoint(screen); }

    // The pivot relative to the parent's pivot, in the parent's units, with the parent as last laid out.
    Vector2 LocalPosition() const { return m_anchorReference + AnchoredPosition; }
    void SetLocalPosition(Vector2 position) { AnchoredPosition = position - m_anchorReference; }
    // Sets SizeDelta so the rectangle gets this size with the current anchors and parent.
    void SetSize(Vector2 size) { SizeDelta = size - (AnchorMax - AnchorMin) * m_parentSize; }

    // Places the rectangle in its parent's (given in the parent's units, with the parent's map to the
    // screen). The layout pass calls this, parents first.
    // A component of maxSize above 0 caps that side, centred on where the uncapped one would be.
    void Place(const UiRect& parentRect, const glm::mat3& parentToScreen, float canvasScale,
               Vector2 maxSize = Vector2(0.0f));
    // For a canvas, whose rectangle is the screen.
    void PlaceAsScreen(Vector2 screenPixels, float canvasScale);

private:
    UiPlacement m_placement;
    Vector2 m_anchorReference{0.0f};
    Vector2 m_parentSize{0.0f};
};

} // namespace engine
