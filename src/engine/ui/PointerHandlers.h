#pragma once

#include "engine/math/Types.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int PointerId = 0;
    Vector2 Position{0.0f};      // screen pixels, (0, 0) bottom-left
    Vector2 PressPosition{0.0f}; // where this pointer went down
    Vector2 Delta{0.0f};         // screen pixels moved since the pointer's last event
    Vector2 ScrollDelta{0.0f};   // wheel notches, +y away from the player
    GameObject* Hit = nullptr;   // the topmost raycast target under the pointer, if any
};

// Components that want pointer events derive from these. The topmost raycast target under a pointer
// decides: the event goes to the nearest object, from it up through its parents, with a component
// that handles it. Up goes to whatever took the down; a click follows only when the pointer comes up
// over the same click handler and did not turn into a drag.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The mouse coming over and leaving an object, from the nearest handler up (touches never hover).
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A pointer that moves far enough while down becomes a drag of the nearest drag handler.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

} // namespace engine
