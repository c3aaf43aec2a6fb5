/*
 * Turns queued input events into the state game code reads: held, pressed and released bits, mouse
 * motion, touches and pointer events. The world's input phase calls ApplyFrame, which clears last
 * frame's transient state, lets the sources feed, then applies the queue in arrival order. Held
 * bits, stick values and the mouse position carry over between frames, while down and up bits,
 * deltas and pointer events last one frame. Losing focus or a controller releases what was held,
 * because the matching release events may not come.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Stick readings below this magnitude count as zero: 0.15 reads as 0, while 0.25 passes through
// unscaled.
constexpr float kStickDeadZone = 0.2f;
constexpr float kMouseAxisPerPixel = 0.1f;

// The down bit survives a release in the same frame, so a quick tap is still seen although held is
// already clear.
template <size_t N> void Press(std::bitset<N>& held, std::bitset<N>& down, size_t index) {
    // A held key's repeats are not new presses.
    if (!held.test(index)) {
        held.set(index);
        down.set(index);
    }
}

// A release with no matching press is ignored, so a key let go by a focus loss does not report up
// again when its real release arrives.
template <size_t N> void Release(std::bitset<N>& held, std::bitset<N>& up, size_t index) {
    if (held.test(index)) {
        held.reset(index);
        up.set(index);
    }
}

} // namespace

InputSystem::InputSystem(World& world) : m_world(world) {
    world.AddFrameHandler(FramePhase::Input, {this, &InputSystem::ApplyFrame});
}

// The handler points at this object, so it has to come off the world's list before the object
// goes.
InputSystem::~InputSystem() {
    m_world.RemoveFrameHandler(FramePhase::Input, {this, &InputSystem::ApplyFrame});
}

void InputSystem::ApplyFrame() {
    BeginFrame();
    // Sources feed after the reset and before the swap, so their events join this frame, behind
    // those already queued. Feed must not add or remove sources, as the loop walks m_sources
    // itself.
    for (InputSource* source : m_sources) {
        source->Feed(m_world.GetClock().FrameCount, *this);
    }
    // BeginFrame emptied m_frameEvents, so the swap leaves an empty queue for the next frame and
    // keeps this frame's events readable.
    m_frameEvents.swap(m_queue);
    for (const InputEvent& event : m_frameEvents) {
        Apply(event);
    }
}

void InputSystem::Queue(const InputEvent& event) {
    m_queue.push_back(event);
}

// The source is not owned and must be removed before it dies; one added twice is fed twice.
void InputSystem::AddSource(InputSource& source) {
    m_sources.push_back(&source);
}

void InputSystem::RemoveSource(InputSource& source) {
    std::erase(m_sources, &source);
}

float InputSystem::GetControllerAxis(ControllerAxis axis) const {
    float value = m_padAxes[Index(axis)];
    return std::abs(value) < kStickDeadZone ? 0.0f : value;
}

// Opposite keys cancel to 0, and holding both keys of one direction still gives 1.
float InputSystem::KeyAxis(Key negative, Key positive, Key altNegative, Key altPositive) const {
    float value = 0.0f;
    if (GetKey(negative) || GetKey(altNegative)) {
        value -= 1.0f;
    }
    if (GetKey(positive) || GetKey(altPositive)) {
        value += 1.0f;
    }
    return value;
}

float InputSystem::GetAxis(std::string_view name) const {
    if (name == "Horizontal") {
        // Keys and stick add up before the clamp: D held with the stick at 0.5 gives 1.5, which
        // becomes 1.
        return std::clamp(KeyAxis(Key::A, Key::D, Key::Left, Key::Right) +
                              GetControllerAxis(ControllerAxis::LeftX),
                          -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        return std::clamp(KeyAxis(Key::S, Key::W, Key::Down, Key::Up) +
                              GetControllerAxis(ControllerAxis::LeftY),
                          -1.0f, 1.0f);
    }
    if (name == "Jump") {
        return GetKey(Key::Space) || GetControllerButton(ControllerButton::A) ? 1.0f : 0.0f;
    }
    if (name == "Mouse X") {
        // Not clamped: 30 pixels of motion give 3.
        return m_mouseDelta.x * kMouseAxisPerPixel;
    }
    if (name == "Mouse Y") {
        return m_mouseDelta.y * kMouseAxisPerPixel;
    }
    if (name == "Mouse ScrollWheel") {
        return m_scroll.y;
    }
    throw std::invalid_argument("Input axis '" + std::string(name) + "' is not set up");
}

void InputSystem::BeginFrame() {
    m_frameEvents.clear();
    m_keysDown.reset();
    m_keysUp.reset();
    m_buttonsDown.reset();
    m_buttonsUp.reset();
    m_padDown.reset();
    m_padUp.reset();
    m_mouseDelta = Vector2{0.0f};
    m_scroll = Vector2{0.0f};
    m_pointerEvents.clear();
    // Ended touches stay listed through the frame they ended in, so game code can see that phase
    // before they go.
    std::erase_if(m_touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : m_touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = Vector2{0.0f};
    }
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.Type) {
    case InputEventType::KeyDown:
        Press(m_keysHeld, m_keysDown, Index(event.KeyCode));
        break;
    case InputEventType::KeyUp:
        Release(m_keysHeld, m_keysUp, Index(event.KeyCode));
        break;
    case InputEventType::MouseButtonDown:
        m_mousePosition = event.Position;
        Press(m_buttonsHeld, m_buttonsDown, Index(event.Button));
        if (event.Button == MouseButton::Left) {
            m_pointerEvents.push_back({kMousePointerId, event.Position, PointerPhase::Began});
        }
        break;
    case InputEventType::MouseButtonUp:
        m_mousePosition = event.Position;
        // Tested before Release clears the held bit; a stray release sends no Ended.
        if (event.Button == MouseButton::Left && GetMouseButton(MouseButton::Left)) {
            m_pointerEvents.push_back({kMousePointerId, event.Position, PointerPhase::Ended});
        }
        Release(m_buttonsHeld, m_buttonsUp, Index(event.Button));
        break;
    case InputEventType::MouseMove:
        m_mousePosition = event.Position;
        m_mouseDelta += event.Delta;
        if (GetMouseButton(MouseButton::Left)) {
            m_pointerEvents.push_back({kMousePointerId, event.Position, PointerPhase::Moved});
        }
        break;
    case InputEventType::MouseScroll:
        m_scroll += event.Delta;
        break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
        ApplyTouch(event);
        break;
    case InputEventType::ControllerButtonDown:
        Press(m_padHeld, m_padDown, Index(event.PadButton));
        break;
    case InputEventType::ControllerButtonUp:
        Release(m_padHeld, m_padUp, Index(event.PadButton));
        break;
    case InputEventType::ControllerAxisMove:
        m_padAxes[Index(event.PadAxis)] = event.Value;
        break;
    case InputEventType::FocusLost:
        m_hasFocus = false;
        ReleaseEverything();
        break;
    case InputEventType::FocusGained:
        m_hasFocus = true;
        break;
    case InputEventType::ControllerConnected:
        ++m_controllers;
        break;
    case InputEventType::ControllerDisconnected:
        // Stays at 0 when a disconnect arrives for a controller that was never counted.
        m_controllers = std::max(0, m_controllers - 1);
        // A pulled controller sends no releases: let go of what it held, or the car steers on alone.
        ReleaseController();
        break;
    }
}

void InputSystem::ApplyTouch(const InputEvent& event) {
    auto found = std::find_if(m_touches.begin(), m_touches.end(),
                              [&](const Touch& touch) { return touch.FingerId == event.PointerId; });
    if (event.Type == InputEventType::TouchDown) {
        if (found == m_touches.end()) {
            m_touches.push_back({event.PointerId, event.Position, Vector2{0.0f}, TouchPhase::Began});
            m_pointerEvents.push_back({event.PointerId, event.Position, PointerPhase::Began});
        }
        return;
    }
    if (found == m_touches.end() || found->Phase == TouchPhase::Ended) {
        return; // a finger we never saw land
    }
    // Adds up over several moves in a frame: x going from 10 to 14 to 20 gives 10. The old
    // position is needed here, so it is overwritten afterwards.
    found->DeltaPosition += event.Position - found->Position;
    found->Position = event.Position;
    if (event.Type == InputEventType::TouchUp) {
        found->Phase = TouchPhase::Ended;
        m_pointerEvents.push_back({event.PointerId, event.Position, PointerPhase::Ended});
    } else {
        // A finger that lands and moves in one frame stays Began, so its landing is not hidden.
        if (found->Phase != TouchPhase::Began) {
            found->Phase = TouchPhase::Moved;
        }
        m_pointerEvents.push_back({event.PointerId, event.Position, PointerPhase::Moved});
    }
}

void InputSystem::ReleaseController() {
    // Merged in, so releases already recorded this frame are kept.
    m_padUp |= m_padHeld;
    m_padHeld.reset();
    // BeginFrame leaves stick values alone, so without this a tilted stick would keep its last
    // reading.
    m_padAxes.fill(0.0f);
}

void InputSystem::ReleaseEverything() {
    // Keys released while another window had focus never reach us: let go of all of them now.
    m_keysUp |= m_keysHeld;
    m_keysHeld.reset();
    // Has to run before the held bits are reset. A focus event carries no position, so the last
    // known one is used.
    if (GetMouseButton(MouseButton::Left)) {
        m_pointerEvents.push_back({kMousePointerId, m_mousePosition, PointerPhase::Ended});
    }
    m_buttonsUp |= m_buttonsHeld;
    m_buttonsHeld.reset();
    ReleaseController();
    // The touches stay listed as Ended until the next BeginFrame, and ApplyTouch ignores further
    // moves from them.
    for (Touch& touch : m_touches) {
        touch.Phase = TouchPhase::Ended;
        m_pointerEvents.push_back({touch.FingerId, touch.Position, PointerPhase::Ended});
    }
}

} // namespace engine
