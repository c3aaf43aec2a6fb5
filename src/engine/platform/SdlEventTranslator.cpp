/*
 * Maps each SDL event it knows to an engine input event and queues it on the InputSystem; the rest
 * are dropped. Translate handles keyboard, mouse, touch and focus itself and passes other types to
 * TranslateController, which also opens and closes the pads. Positions depend on the sizes last
 * given to SetSurface, so it must be called before the first pointer event and again whenever the
 * window or drawable size changes. The small lookup functions return nullopt for inputs the engine
 * has no name for, and callers then queue nothing.
 */
#include "engine/platform/SdlEventTranslator.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {
namespace {

// Ranges are mapped by offset: scancode C is two past A, so it becomes the Key two past Key::A.
// This needs Key to list A to Z, Digit1 to Digit9 and F1 to F12 each as an unbroken run in SDL's
// order; reordering that enum would silently swap keys.
std::optional<Key> KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
    // SDL numbers the 0 key after 9, so it falls outside the 1 to 9 range above and needs its own
    // case.
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: // a phone's back key
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    default:
        return std::nullopt;
    }
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    // Other buttons, such as the side buttons of a mouse, have no engine counterpart, so their
    // events are dropped.
    default:
        return std::nullopt;
    }
}

std::optional<ControllerButton> PadButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return ControllerButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return ControllerButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return ControllerButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return ControllerButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return ControllerButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return ControllerButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return ControllerButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return ControllerButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return ControllerButton::DPadRight;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> PadAxisEvent(Uint8 axis, Sint16 raw) {
    // The raw range is lopsided: 32767 gives exactly 1, but -32768 gives slightly less than -1,
    // which the clamp brings back to -1. Triggers start at 0 in SDL, so they end up between 0 and
    // 1.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return InputEvent::PadAxisMoved(ControllerAxis::LeftX, value);
    case SDL_CONTROLLER_AXIS_LEFTY:
        // SDL counts a stick pushed down as positive. The sign is turned so that up is positive,
        // in line with the bottom-left origin used for positions: a raw -32767 becomes 1.
        return InputEvent::PadAxisMoved(ControllerAxis::LeftY, -value);
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return InputEvent::PadAxisMoved(ControllerAxis::RightX, value);
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return InputEvent::PadAxisMoved(ControllerAxis::RightY, -value);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return InputEvent::PadAxisMoved(ControllerAxis::LeftTrigger, value);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return InputEvent::PadAxisMoved(ControllerAxis::RightTrigger, value);
    default:
        return std::nullopt;
    }
}

} // namespace

// The translator owns the controllers it opened. It must be destroyed before SDL's controller
// subsystem shuts down, because that frees the handles closed here.
SdlEventTranslator::~SdlEventTranslator() {
    for (SDL_GameController* controller : m_controllers) {
        SDL_GameControllerClose(controller);
    }
}

void SdlEventTranslator::SetSurface(int windowWidth, int windowHeight, int drawableWidth,
                                    int drawableHeight) {
    // The max guards against dividing by a zero width or height. A 1280 by 720 window with a 2560
    // by 1440 drawable gives a scale of 2 on both axes.
    m_scaleX = static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowWidth));
    m_scaleY = static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowHeight));
    m_windowHeight = windowHeight;
    m_drawableWidth = drawableWidth;
    m_drawableHeight = drawableHeight;
}

void SdlEventTranslator::Translate(const SDL_Event& event, InputSystem& input) {
    // Window points count down from the top, so y is flipped in points before it is scaled. With a
    // window height of 720 and a scale of 2, a click at (100, 20) becomes (200, 1400).
    auto pixel = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * m_scaleX, static_cast<float>(m_windowHeight - y) * m_scaleY};
    };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding a key makes SDL send further key-down events marked as repeats; skipping them
        // leaves one press for each release.
        if (auto key = KeyOf(event.key.keysym.scancode); key && !event.key.repeat) {
            input.Queue(event.type == SDL_KEYDOWN ? InputEvent::KeyPressed(*key)
                                                  : InputEvent::KeyReleased(*key));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as touches; SDL's mouse copies of them would count twice.
        if (auto button = ButtonOf(event.button.button); button && event.button.which != SDL_TOUCH_MOUSEID) {
            const Vector2 at = pixel(event.button.x, event.button.y);
            input.Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MousePressed(*button, at)
                                                          : InputEvent::MouseReleased(*button, at));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            // The movement is a difference, so it is scaled and its y sign turned, but the window
            // height plays no part in it.
            input.Queue(InputEvent::MouseMoved(pixel(event.motion.x, event.motion.y),
                                               {static_cast<float>(event.motion.xrel) * m_scaleX,
                                                -static_cast<float>(event.motion.yrel) * m_scaleY}));
        }
        break;
    case SDL_MOUSEWHEEL: {
        // With flipped ("natural") scrolling SDL reports the amounts with the opposite sign;
        // multiplying by -1 turns them back, so both settings give the same direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Queue(InputEvent::Scrolled({event.wheel.preciseX * flip, event.wheel.preciseY * flip}));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const InputEventType phase = event.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                                     : event.type == SDL_FINGERUP ? InputEventType::TouchUp
                                                                  : InputEventType::TouchMove;
        // Finger positions come as fractions of the window from 0 to 1, so they are multiplied by
        // the drawable size directly, without the point-to-pixel scale. In a drawable 1440 pixels
        // high, y = 0.25 from the top becomes 1080 from the bottom.
        const Vector2 at{event.tfinger.x * static_cast<float>(m_drawableWidth),
                         (1.0f - event.tfinger.y) * static_cast<float>(m_drawableHeight)};
        input.Queue(InputEvent::Touch(phase, static_cast<int>(event.tfinger.fingerId), at));
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            input.Queue(InputEvent::Focus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED));
        }
        break;
    default:
        TranslateController(event, input);
        break;
    }
}

void SdlEventTranslator::TranslateController(const SDL_Event& event, InputSystem& input) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In the added event "which" is a device index, good for opening the device; in the
        // removed event below it is an instance id. The two are not interchangeable. A device that
        // fails to open is neither stored nor announced.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            m_controllers.push_back(controller);
            input.Queue(InputEvent::Controller(true));
            Log::Info("Game controller connected: {}", SDL_GameControllerName(controller));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The predicate does the work as well as the test: a match is closed and announced, then
        // dropped from the list by returning true. A removed device that was not opened here
        // matches nothing, so no event is queued for it.
        std::erase_if(m_controllers, [&](SDL_GameController* controller) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != event.cdevice.which) {
                return false;
            }
            SDL_GameControllerClose(controller);
            input.Queue(InputEvent::Controller(false));
            return true;
        });
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto button = PadButtonOf(event.cbutton.button)) {
            input.Queue(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::PadPressed(*button)
                                                               : InputEvent::PadReleased(*button));
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (auto moved = PadAxisEvent(event.caxis.axis, event.caxis.value)) {
            input.Queue(*moved);
        }
        break;
    default:
        break;
    }
}

} // namespace engine
