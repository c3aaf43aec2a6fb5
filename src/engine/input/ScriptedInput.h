#pragma once

#include "engine/input/InputSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

// Delivers planned events at chosen frames through the same queue the window fills: tests, the
// autopilot and replays drive the game exactly as a player would. Frames count as Clock::FrameCount
// does (the first Tick is frame 1); an event planned for a frame already gone arrives at the next one.
class ScriptedInput : public InputSource {
public:
    explicit ScriptedInput(InputSystem& input);
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void At(std::int64_t frame, const InputEvent& event);
    void Press(Key key, std::int64_t frame) { At(frame, InputEvent::KeyPressed(key)); }
    void Release(Key key, std::int64_t frame) { At(frame, InputEvent::KeyReleased(key)); }
    // Down at `frame`, up `heldFrames` frames later.
    void Tap(Key key, std::int64_t frame, int heldFrames = 1);

    bool Finished() const { return m_next == m_planned.size(); }
    void Feed(std::int64_t frame, InputSystem& input) override;

private:
    struct Planned {
        std::int64_t Frame;
        InputEvent Event;
    };

    InputSystem& m_input;
    std::vector<Planned> m_planned; // by frame, then in the order planned
    size_t m_next = 0;
};

} // namespace engine
