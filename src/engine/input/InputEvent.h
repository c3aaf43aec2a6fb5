#pragma once

#include "engine/input/Key.h"
#include "engine/math/Types.h"

namespace engine {

ENGINE_ENUM(InputEventType, KeyDown, KeyUp, MouseButtonDown, MouseButtonUp, MouseMove, MouseScroll, TouchDown,
            TouchMove, TouchUp, ControllerButtonDown, ControllerButtonUp, ControllerAxisMove, FocusLost,
            FocusGained, ControllerConnected, ControllerDisconnected)

// One thing the player did, in the form every source (window, script, replay) delivers it.
// Positions are pixels of the drawable surface with (0, 0) at the bottom-left corner.
struct InputEvent {
    InputEventType Type = InputEventType::KeyDown;
    Key KeyCode = Key::None;
    MouseButton Button = MouseButton::Left;
    ControllerButton PadButton = ControllerButton::A;
    ControllerAxis PadAxis = ControllerAxis::LeftX;
    int PointerId = 0; // touch finger
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f}; // mouse motion in pixels, or scroll in wheel notches
    float Value = 0.0f;  // controller axis

    static InputEvent KeyPressed(Key key) { return {.Type = InputEventType::KeyDown, .KeyCode = key}; }
    static InputEvent KeyReleased(Key key) { return {.Type = InputEventType::KeyUp, .KeyCode = key}; }
    static InputEvent MousePressed(MouseButton button, Vector2 position) {
        return {.Type = InputEventType::MouseButtonDown, .Button = button, .Position = position};
    }
    static InputEvent MouseReleased(MouseButton button, Vector2 position) {
        return {.Type = InputEventType::MouseButtonUp, .Button = button, .Position = position};
    }
    static InputEvent MouseMoved(Vector2 position, Vector2 delta) {
        return {.Type = InputEventType::MouseMove, .Position = position, .Delta = delta};
    }
    static InputEvent Scrolled(Vector2 notches) {
        return {.Type = InputEventType::MouseScroll, .Delta = notches};
    }
    static InputEvent Touch(InputEventType phase, int finger, Vector2 position) {
        return {.Type = phase, .PointerId = finger, .Position = position};
    }
    static InputEvent PadPressed(ControllerButton button) {
        return {.Type = InputEventType::ControllerButtonDown, .PadButton = button};
    }
    static InputEvent PadReleased(ControllerButton button) {
        return {.Type = InputEventType::ControllerButtonUp, .PadButton = button};
    }
    static InputEvent PadAxisMoved(ControllerAxis axis, float value) {
        return {.Type = InputEventType::ControllerAxisMove, .PadAxis = axis, .Value = value};
    }
    // A controller plugged in or pulled out while the game runs.
    static InputEvent Controller(bool connected) {
        return {.Type =
                    connected ? InputEventType::ControllerConnected : InputEventType::ControllerDisconnected};
    }
    static InputEvent Focus(bool gained) {
        return {.Type = gained ? InputEventType::FocusGained : InputEventType::FocusLost};
    }
};

// A pointer is the mouse (id kMousePointerId, left button) or one finger.
inline constexpr int kMousePointerId = -1;

enum class PointerPhase { Began, Moved, Ended };

struct PointerEvent {
    int PointerId = kMousePointerId;
    Vector2 Position{0.0f};
    PointerPhase Phase = PointerPhase::Began;
};

} // namespace engine
