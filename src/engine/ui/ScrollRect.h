#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Clamped: the content stops hard at its ends. Elastic: it can be pulled past them, ever more stiffly,
// and springs back over Elasticity seconds when let go.
ENGINE_ENUM(ScrollMovement, Clamped, Elastic)
// Items: at rest the list settles with a child of Content at the viewport's start. Pages: with the
// content at a whole number of viewport lengths from its start.
ENGINE_ENUM(ScrollSnap, None, Items, Pages)

// A scrolling list: dragging (or the wheel) moves Content, a child of the viewport, and the content is
// kept covering the viewport (or at its top-left when smaller). Put a RectMask on the viewport to clip
// it. Runs on real time, so lists scroll while the game is paused.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
    ENGINE_COMPONENT(ScrollRect)

public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport; // this object's rectangle when unset
    bool Horizontal = false;
    bool Vertical = true;
    bool Inertia = true;
    float DecelerationRate = 0.135f; // share of the speed left after one second of coasting
    float ScrollSensitivity = 40.0f; // canvas units per wheel notch
    ScrollMovement Movement = ScrollMovement::Clamped;
    float Elasticity = 0.1f; // seconds to spring most of the way back
    ScrollSnap Snap = ScrollSnap::None;
    float SnapSpeed = 200.0f; // viewport units per second under which coasting gives way to the snap
    // Optional; each shows how much of the content is in view and where, and scrolls it when dragged.
    Ref<engine::Scrollbar> HorizontalScrollbar;
    Ref<engine::Scrollbar> VerticalScrollbar;

    void Describe(FieldVisitor& v) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    // 0 shows the left / bottom end of the content, 1 the right / top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Vector2 Velocity() const { return m_velocity; }

private:
    RectTransform* ViewRect() const;
    // The content's rectangle in the viewport's units, as it stands now.
    UiRect ContentBounds() const;
    Vector2 ScreenToViewDelta(Vector2 screenDelta) const;
    void MoveContent(Vector2 delta);
    // How far the content must move to be back inside its limits.
    Vector2 OffsetIntoLimits() const;
    // Moves the content back inside its limits; returns the axes that had to move.
    glm::bvec2 Clamp();
    // Where the content would rest, snapped; the offset there.
    Vector2 OffsetToSnap() const;
    void Settle(float dt);
    void ShowOnScrollbars();
    void OnScrollbarMoved(float value);
    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }

    Vector2 m_velocity{0.0f};  // viewport units per second
    Vector2 m_dragMoved{0.0f}; // since the last LateUpdate
    bool m_dragging = false;
};

} // namespace engine
