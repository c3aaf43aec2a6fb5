/*
 * Keeps planned events in a frame-ordered list and hands the due ones to the input queue. The
 * object registers itself as a source for as long as it lives, so the InputSystem must outlive it.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput::ScriptedInput(InputSystem& input) : m_input(input) {
    input.AddSource(*this);
}

ScriptedInput::~ScriptedInput() {
    m_input.RemoveSource(*this);
}

void ScriptedInput::At(std::int64_t frame, const InputEvent& event) {
    // Searching from m_next puts a late event among those still undelivered, so Feed cannot skip
    // it.
    auto later = std::upper_bound(m_planned.begin() + static_cast<std::ptrdiff_t>(m_next), m_planned.end(),
                                  frame, [](std::int64_t f, const Planned& p) { return f < p.Frame; });
    m_planned.insert(later, {frame, event});
}

void ScriptedInput::Tap(Key key, std::int64_t frame, int heldFrames) {
    Press(key, frame);
    Release(key, frame + std::max(0, heldFrames));
}

void ScriptedInput::Feed(std::int64_t frame, InputSystem& input) {
    while (m_next < m_planned.size() && m_planned[m_next].Frame <= frame) {
        input.Queue(m_planned[m_next].Event);
        ++m_next;
    }
}

} // namespace engine
