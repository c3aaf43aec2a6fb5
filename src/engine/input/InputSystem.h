#pragma once

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"

#include <array>
#include <bitset>
#include <string_view>
#include <vector>

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int FingerId = 0;
    Vector2 Position{0.0f};
    Vector2 DeltaPosition{0.0f};
    TouchPhase Phase = TouchPhase::Began;
};

// Something that feeds events once a frame, just before they are applied (scripts, replays).
class InputSource {
public:
    virtual ~InputSource() = default;
    // frame is the number of the frame whose input is being gathered (Clock::FrameCount).
    virtual void Feed(std::int64_t frame, class InputSystem& input) = 0;
};

// The world's input state. Events queue up between frames and are applied together at the
// input phase, so a key reads as "down" for exactly the one frame in which its press arrived.
class InputSystem : public WorldService {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    void Queue(const InputEvent& event);
    void AddSource(InputSource& source);
    void RemoveSource(InputSource& source);

    bool GetKey(Key key) const { return m_keysHeld.test(Index(key)); }
    bool GetKeyDown(Key key) const { return m_keysDown.test(Index(key)); }
    bool GetKeyUp(Key key) const { return m_keysUp.test(Index(key)); }
    bool AnyKeyDown() const { return m_keysDown.any() || m_buttonsDown.any() || m_padDown.any(); }

    bool GetMouseButton(MouseButton button) const { return m_buttonsHeld.test(Index(button)); }
    bool GetMouseButtonDown(MouseButton button) const { return m_buttonsDown.test(Index(button)); }
    bool GetMouseButtonUp(MouseButton button) const { return m_buttonsUp.test(Index(button)); }
    Vector2 MousePosition() const { return m_mousePosition; }
    // Wheel notches this frame; +y away from the player.
    Vector2 MouseScrollDelta() const { return m_scroll; }

    bool GetControllerButton(ControllerButton button) const { return m_padHeld.test(Index(button)); }
    bool GetControllerButtonDown(ControllerButton button) const { return m_padDown.test(Index(button)); }
    bool GetControllerButtonUp(ControllerButton button) const { return m_padUp.test(Index(button)); }
    // With the dead zone applied.
    float GetControllerAxis(ControllerAxis axis) const;
    // Controllers plugged in now; every controller reads as one.
    int ConnectedControllers() const { return m_controllers; }

    // "Horizontal" (A/D, Left/Right, left stick x), "Vertical" (W/S, Up/Down, left stick y), "Jump" (Space,
    // pad A), "Mouse X" / "Mouse Y" (this frame's motion, 0.1 per pixel, +y up) and "Mouse ScrollWheel".
    // An axis that is not set up throws std::invalid_argument naming it.
    float GetAxis(std::string_view name) const;

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch& GetTouch(int index) const { return m_touches.at(static_cast<size_t>(index)); }
    // Presses, moves and releases of the mouse's left button and of fingers, in arrival order.
    const std::vector<PointerEvent>& PointerEvents() const { return m_pointerEvents; }
    // Everything applied this frame, for recording a run.
    const std::vector<InputEvent>& FrameEvents() const { return m_frameEvents; }

    CursorLockMode CursorLock() const { return m_cursorLock; }
    void SetCursorLock(CursorLockMode mode) { m_cursorLock = mode; }
    bool CursorVisible() const { return m_cursorVisible; }
    void SetCursorVisible(bool visible) { m_cursorVisible = visible; }
    bool HasFocus() const { return m_hasFocus; }

private:
    template <class E> static size_t Index(E value) { return static_cast<size_t>(value); }

    void ApplyFrame();
    void BeginFrame();
    void Apply(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ReleaseEverything();
    void ReleaseController();
    float KeyAxis(Key negative, Key positive, Key altNegative, Key altPositive) const;

    World& m_world;
    std::vector<InputSource*> m_sources;
    std::vector<InputEvent> m_queue;
    std::vector<InputEvent> m_frameEvents;

    static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
    static constexpr size_t kButtonCount = static_cast<size_t>(MouseButton::Count);
    static constexpr size_t kPadCount = static_cast<size_t>(ControllerButton::Count);
    std::bitset<kKeyCount> m_keysHeld, m_keysDown, m_keysUp;
    std::bitset<kButtonCount> m_buttonsHeld, m_buttonsDown, m_buttonsUp;
    std::bitset<kPadCount> m_padHeld, m_padDown, m_padUp;
    std::array<float, static_cast<size_t>(ControllerAxis::Count)> m_padAxes{};

    Vector2 m_mousePosition{0.0f};
    Vector2 m_mouseDelta{0.0f};
    Vector2 m_scroll{0.0f};
    std::vector<Touch> m_touches;
    std::vector<PointerEvent> m_pointerEvents;
    CursorLockMode m_cursorLock = CursorLockMode::None;
    bool m_cursorVisible = true;
    bool m_hasFocus = true;
    int m_controllers = 0;
};

} // namespace engine
