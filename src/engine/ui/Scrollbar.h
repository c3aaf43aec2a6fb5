#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A track with a handle that shows how much of a scrolled list is in view (the handle's length) and
// where (its place along the track); dragging the handle scrolls the list. Vertical bars run with 1 at
// the top, as the list's position does. AutoHide hides the handle while everything is in view.
class Scrollbar : public Component, public DragHandler {
    ENGINE_COMPONENT(Scrollbar)

public:
    Ref<RectTransform> Handle; // a child of this object's rectangle
    bool Vertical = true;
    bool AutoHide = true;
    HandlerList<void(float)> OnValueChanged; // while dragged

    void Describe(FieldVisitor& v) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    float Value() const { return m_value; }
    float HandleSize() const { return m_size; }
    // The list's position (0..1) and the share of it in view (0..1).
    void Show(float value, float size);

private:
    void PlaceHandle() const;

    float m_value = 1.0f;
    float m_size = 1.0f;
};

} // namespace engine
