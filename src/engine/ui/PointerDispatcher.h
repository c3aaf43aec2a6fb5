#pragma once

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class UiSystem;

// The pointer path every touch, click and scripted press takes: hit-test, then down, up, click and
// drag to the handlers of what was hit. One state per pointer, so fingers work independently.
class PointerDispatcher {
public:
    // How far a pointer must move while down before it counts as a drag rather than a press, in
    // density-independent units (a 160-dots-per-inch pixel), so a thumb needs the same travel on
    // every screen.
    static constexpr float kDragThresholdDp = 8.0f;

    explicit PointerDispatcher(UiSystem& system) : m_system(system) {}

    // Returns the topmost raycast target's object under the pointer, or nullptr.
    GameObject* Handle(const PointerEvent& event);
    void Scroll(Vector2 position, Vector2 notches);
    // The mouse is at `position`: what it left hears an exit, what it came over an enter.
    void Hover(Vector2 position);
    GameObject* Hovered() const { return m_hovered.Get(); }

    bool IsDown(int pointerId) const { return Find(pointerId) != nullptr; }
    // The object that took the pointer's down, while it is down; nullptr otherwise.
    GameObject* PressedObject(int pointerId) const;

    // A pointer id of its own for each scripted press path, kept until it is released.
    int ScriptedPointer(std::string_view path);
    // -1 when that path is not pressed.
    int ReleaseScriptedPointer(std::string_view path);

private:
    struct Press {
        int PointerId = 0;
        Ref<GameObject> Target;      // took the down (or, with no down handler, the click)
        Ref<GameObject> ClickTarget; // the click handler under the pointer at the down
        Ref<GameObject> DragTarget;
        Vector2 PressPosition{0.0f};
        Vector2 LastPosition{0.0f};
        bool Dragging = false;
    };

    const Press* Find(int pointerId) const;
    Press* Find(int pointerId) { return const_cast<Press*>(std::as_const(*this).Find(pointerId)); }
    void Down(const PointerEvent& event, GameObject* hit);
    void Move(const PointerEvent& event, GameObject* hit);
    void Up(const PointerEvent& event, GameObject* hit);
    PointerEventData DataFor(const Press& press, Vector2 position, GameObject* hit) const;

    UiSystem& m_system;
    std::vector<Press> m_presses;
    std::vector<std::pair<std::string, int>> m_scripted;
    Ref<GameObject> m_hovered;
    int m_nextScriptedId = 1000; // far from finger ids and the mouse
};

} // namespace engine
