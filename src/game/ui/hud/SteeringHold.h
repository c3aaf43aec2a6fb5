#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

// Which pointers (fingers, the mouse, the keys) hold one steering half. The half is held while any of
// them is, so the car hears one press when the first comes and one release when the last goes, however
// many hold it and however each hold ends.
class SteeringHold {
public:
    // Returns true when the half went from free to held.
    bool Press(int pointerId) {
        if (std::find(m_pointers.begin(), m_pointers.end(), pointerId) != m_pointers.end()) {
            return false;
        }
        m_pointers.push_back(pointerId);
        return m_pointers.size() == 1;
    }

    // Returns true when the half went from held to free. A pointer that holds nothing changes nothing.
    bool Release(int pointerId) { return std::erase(m_pointers, pointerId) > 0 && m_pointers.empty(); }

    // Forgets every hold; returns true when the half was held.
    bool ReleaseAll() { return !std::exchange(m_pointers, {}).empty(); }

private:
    std::vector<int> m_pointers;
};

} // namespace game
