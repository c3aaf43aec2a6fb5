#pragma once

#include "engine/core/Enum.h"

namespace engine {

// Keys by their position on a US layout, so WASD stays under the left hand on any layout.
ENGINE_ENUM(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Digit0,
            Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Space, Enter, Escape, Tab,
            Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Up, Down, Left,
            Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Count)

ENGINE_ENUM(MouseButton, Left, Right, Middle, Count)

ENGINE_ENUM(ControllerButton, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown,
            DPadLeft, DPadRight, Count)

// Sticks run -1..1 with +y up; triggers 0..1.
ENGINE_ENUM(ControllerAxis, LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count)

} // namespace engine
