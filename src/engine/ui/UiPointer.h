#pragma once

#include "engine/input/InputEvent.h"

#include <string_view>

namespace engine {

class GameObject;

// Presses widgets of the current world by object path ("HUD/Controls/Pause"), the way tests and the
// autopilot drive the UI: each press is a touch at the centre of that object's rectangle and goes
// through the same hit test and dispatch as a player's finger, so a covered or disabled widget does
// not react. Each path pressed gets its own pointer, so two can be held at once.
class UiPointer {
public:
    // Each returns whether the touch landed on that object or one of its descendants. Throws
    // std::invalid_argument when no active object with a RectTransform has that path.
    static bool Press(std::string_view path);
    // Throws std::logic_error when that path is not being pressed.
    static bool Release(std::string_view path);
    static bool Click(std::string_view path);

    // One pointer event through the UI's hit test and handlers, as the input phase delivers them.
    static void Dispatch(const PointerEvent& event);

    // The active object at a path of names from a root of any loaded scene; nullptr when none.
    static GameObject* Find(std::string_view path);
    // The screen point a press of that path goes to; throws like Press.
    static Vector2 CenterOf(std::string_view path);
};

} // namespace engine
