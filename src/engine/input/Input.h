/*
 * Lets game code read input without holding a world or an InputSystem: the calls look the service
 * up through System() and forward to it, so no state is kept here and the answers follow whichever
 * world is current.
 */
#pragma once

#include "engine/input/InputSystem.h"

namespace engine {

// Static view of the current world's input, for game code that asks about this frame.
class Input {
public:
    // Needs a current world. The reference belongs to that world, so fetch it again rather than
    // keep it across a change of world.
    static InputSystem& System();

    static bool GetKey(Key key) { return System().GetKey(key); }
    static bool GetKeyDown(Key key) { return System().GetKeyDown(key); }
    static bool GetKeyUp(Key key) { return System().GetKeyUp(key); }
    static bool GetMouseButton(MouseButton button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonDown(MouseButton button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(MouseButton button) { return System().GetMouseButtonUp(button); }
    static Vector2 MousePosition() { return System().MousePosition(); }
    static Vector2 MouseScrollDelta() { return System().MouseScrollDelta(); }
    static float GetAxis(std::string_view name) { return System().GetAxis(name); }
    static bool GetControllerButton(ControllerButton button) { return System().GetControllerButton(button); }
    static bool GetControllerButtonDown(ControllerButton button) {
        return System().GetControllerButtonDown(button);
    }
    static int TouchCount() { return System().TouchCount(); }
    // An index outside 0 to TouchCount() - 1 throws std::out_of_range. Don't keep the reference
    // past this frame, since the touch list changes at the input phase.
    static const Touch& GetTouch(int index) { return System().GetTouch(index); }
    static CursorLockMode CursorLock() { return System().CursorLock(); }
    static void SetCursorLock(CursorLockMode mode) { System().SetCursorLock(mode); }
    static bool CursorVisible() { return System().CursorVisible(); }
    static void SetCursorVisible(bool visible) { System().SetCursorVisible(visible); }
};

} // namespace engine
