#pragma once

#include <cstddef>
#include <vector>

namespace app {

// The wall times of the last `capacity` frames, so a long session measures its recent frames in
// bounded memory. Percentiles do not need the order, so the oldest time is simply overwritten.
class FrameTimeWindow {
public:
    explicit FrameTimeWindow(std::size_t capacity) : m_capacity(capacity == 0 ? 1 : capacity) {
        m_milliseconds.reserve(m_capacity);
    }

    void Add(double milliseconds) {
        if (m_milliseconds.size() < m_capacity) {
            m_milliseconds.push_back(milliseconds);
        } else {
            m_milliseconds[m_oldest] = milliseconds;
            m_oldest = (m_oldest + 1) % m_capacity;
        }
    }

    const std::vector<double>& Milliseconds() const { return m_milliseconds; }

private:
    std::size_t m_capacity;
    std::size_t m_oldest = 0; // once full
    std::vector<double> m_milliseconds;
};

} // namespace app
