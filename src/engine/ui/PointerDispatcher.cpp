/*
 * Turns pointer events into calls on the handlers of UI objects. Handle raycasts first, then Down
 * records a Press, Move updates it and Up removes it; a move or release without a recorded Press
 * sends nothing. The targets are chosen at the down and kept in the Press, so later events reach
 * them even when the pointer is elsewhere. Scroll and Hover do not touch the presses and report
 * the mouse's pointer id.
 */
#include "engine/ui/PointerDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// The list is complete before any handler is called, so a handler added during an event does not
// receive that event. Inactive or disabled components are left out, which lets NearestHandler go
// on to a parent.
template <class Handler> std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& component : object.Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

template <class Handler> GameObject* NearestHandler(GameObject* hit) {
    for (Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent()) {
        if (!HandlersOn<Handler>(at->GetGameObject()).empty()) {
            return &at->GetGameObject();
        }
    }
    return nullptr;
}

// Each handler runs behind the engine's fault boundary, so one that throws does not stop the pointer.
// A handler may change the UI, so the next hit test lays it out afresh.
template <class Handler, class Call>
void Send(UiSystem& system, GameObject* target, const char* what, Call call) {
    if (!target) {
        return;
    }
    for (Handler* handler : HandlersOn<Handler>(*target)) {
        system.Invalidate();
        World::Guard(what, [&] { call(*handler); });
    }
}

} // namespace

const PointerDispatcher::Press* PointerDispatcher::Find(int pointerId) const {
    auto it = std::find_if(m_presses.begin(), m_presses.end(),
                           [pointerId](const Press& press) { return press.PointerId == pointerId; });
    return it == m_presses.end() ? nullptr : &*it;
}

// Also null once a drag has begun, because Move clears Target then, while IsDown still answers
// true.
GameObject* PointerDispatcher::PressedObject(int pointerId) const {
    const Press* press = Find(pointerId);
    return press ? press->Target.Get() : nullptr;
}

// Delta is measured from the press's LastPosition, so Move must call this before it stores the new
// position.
PointerEventData PointerDispatcher::DataFor(const Press& press, Vector2 position, GameObject* hit) const {
    PointerEventData data;
    data.PointerId = press.PointerId;
    data.Position = position;
    data.PressPosition = press.PressPosition;
    data.Delta = position - press.LastPosition;
    data.Hit = hit;
    return data;
}

GameObject* PointerDispatcher::Handle(const PointerEvent& event) {
    GameObject* hit = m_system.Raycast(event.Position);
    switch (event.Phase) {
    case PointerPhase::Began:
        Down(event, hit);
        break;
    case PointerPhase::Moved:
        Move(event, hit);
        break;
    case PointerPhase::Ended:
        Up(event, hit);
        break;
    }
    return hit;
}

void PointerDispatcher::Down(const PointerEvent& event, GameObject* hit) {
    // The null hit passed to Up rules out a click, while the up or the end of a drag still reaches
    // its target.
    if (Find(event.PointerId)) {
        // The release of an earlier press never arrived; end it where it is first.
        Up({event.PointerId, Find(event.PointerId)->LastPosition, PointerPhase::Ended}, nullptr);
    }
    Press press;
    press.PointerId = event.PointerId;
    press.PressPosition = event.Position;
    press.LastPosition = event.Position;
    // The two searches may end at different objects: a child that handles only the down becomes
    // Target, while the parent button that handles clicks becomes ClickTarget.
    GameObject* down = NearestHandler<PointerDownHandler>(hit);
    GameObject* click = NearestHandler<PointerClickHandler>(hit);
    press.Target = down ? down : click;
    press.ClickTarget = click;
    press.DragTarget = NearestHandler<DragHandler>(hit);
    const PointerEventData data = DataFor(press, event.Position, hit);
    // Stored before the handlers run, so one that asks IsDown or PressedObject already sees this
    // press.
    m_presses.push_back(press);
    Send<PointerDownHandler>(m_system, down, "OnPointerDown",
                             [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerDispatcher::Move(const PointerEvent& event, GameObject* hit) {
    Press* press = Find(event.PointerId);
    if (!press) {
        return;
    }
    const PointerEventData data = DataFor(*press, event.Position, hit);
    press->LastPosition = event.Position;
    // Copied out of the press because a handler may dispatch events itself and so change
    // m_presses, which can leave the pointer dangling. Nothing below reads the press after the
    // first Send.
    GameObject* drag = press->DragTarget.Get();
    bool dragging = press->Dragging;
    // The distance is taken from the press position, not from the last move, so slow travel adds
    // up. At 2 pixels per unit the threshold is 16 pixels. Without a drag handler under the down,
    // the press stays a press however far it moves.
    if (!dragging && drag &&
        glm::distance(event.Position, press->PressPosition) >= kDragThresholdDp * m_system.PixelsPerDp()) {
        // A drag is no press: what took the down lets go now and no click follows.
        press->Dragging = dragging = true;
        GameObject* pressed = press->Target.Get();
        press->Target.Reset();
        press->ClickTarget.Reset();
        Send<PointerUpHandler>(m_system, pressed, "OnPointerUp",
                               [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        Send<DragHandler>(m_system, drag, "OnBeginDrag", [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    // The move that crosses the threshold sends OnDrag too, right after OnBeginDrag and with the
    // same data, so Delta covers that one move and not the whole way from the press.
    if (dragging) {
        Send<DragHandler>(m_system, drag, "OnDrag", [&](DragHandler& h) { h.OnDrag(data); });
    }
}

void PointerDispatcher::Up(const PointerEvent& event, GameObject* hit) {
    Press* found = Find(event.PointerId);
    if (!found) {
        return;
    }
    // Copied and erased before any handler runs, so handlers see the pointer as up and may start a
    // new press with the same id.
    const Press press = *found;
    m_presses.erase(m_presses.begin() + (found - m_presses.data()));
    const PointerEventData data = DataFor(press, event.Position, hit);
    Send<PointerUpHandler>(m_system, press.Target.Get(), "OnPointerUp",
                           [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = press.ClickTarget.Get();
    // The handler is looked up again from the object under the release, so coming up over another
    // child of the same button still clicks it.
    if (!press.Dragging && click && NearestHandler<PointerClickHandler>(hit) == click) {
        Send<PointerClickHandler>(m_system, click, "OnPointerClick",
                                  [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (press.Dragging) {
        Send<DragHandler>(m_system, press.DragTarget.Get(), "OnEndDrag",
                          [&](DragHandler& h) { h.OnEndDrag(data); });
    }
}

void PointerDispatcher::Scroll(Vector2 position, Vector2 notches) {
    GameObject* hit = m_system.Raycast(position);
    PointerEventData data;
    data.PointerId = kMousePointerId;
    data.Position = position;
    data.PressPosition = position;
    data.ScrollDelta = notches;
    data.Hit = hit;
    Send<ScrollHandler>(m_system, NearestHandler<ScrollHandler>(hit), "OnScroll",
                        [&](ScrollHandler& h) { h.OnScroll(data); });
}

// Compares the nearest enter handlers, not the raw hits, so moving between children of one handler
// sends nothing. An object without an enter handler is never remembered as hovered and therefore
// gets no exit either.
void PointerDispatcher::Hover(Vector2 position) {
    GameObject* hit = m_system.Raycast(position);
    GameObject* over = NearestHandler<PointerEnterHandler>(hit);
    GameObject* was = m_hovered.Get();
    if (over == was) {
        return;
    }
    PointerEventData data;
    data.PointerId = kMousePointerId;
    data.Position = data.PressPosition = position;
    data.Hit = hit;
    // Updated before the calls, so Hovered already gives the new object while the exit and enter
    // handlers run.
    m_hovered = over;
    Send<PointerExitHandler>(m_system, was, "OnPointerExit",
                             [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    Send<PointerEnterHandler>(m_system, over, "OnPointerEnter",
                              [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Asking again for a pressed path gives the same id: "a" gets 1000, "b" 1001, "a" 1000 again. Ids
// are not reused, so "a" released and pressed once more gets 1002.
int PointerDispatcher::ScriptedPointer(std::string_view path) {
    for (const auto& [pressed, id] : m_scripted) {
        if (pressed == path) {
            return id;
        }
    }
    m_scripted.emplace_back(std::string(path), m_nextScriptedId);
    return m_nextScriptedId++;
}

// Only forgets the path and leaves any Press in place; the press ends when an Ended event with the
// returned id goes through Handle.
int PointerDispatcher::ReleaseScriptedPointer(std::string_view path) {
    auto it = std::find_if(m_scripted.begin(), m_scripted.end(),
                           [&](const auto& entry) { return entry.first == path; });
    if (it == m_scripted.end()) {
        return -1;
    }
    const int id = it->second;
    m_scripted.erase(it);
    return id;
}

} // namespace engine
