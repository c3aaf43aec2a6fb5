/*
 * Works out the number a counter shows between two totals from how many particles have arrived.
 */
#include "game/ui/lose/CoinCountUp.h"

#include <algorithm>
#include <cstdint>

namespace game {

void CoinCountUp::Begin(int from, int to, int particles) {
    m_from = from;
    m_to = to;
    m_particles = particles;
}

int CoinCountUp::At(int arrived) const {
    if (m_particles <= 0 || arrived >= m_particles) {
        return m_to;
    }
    // Multiplying in 64 bits before dividing avoids overflow and lost remainders: from 100 to 150
    // with 8 particles, 3 arrivals give 100 + 150 / 8 = 118.
    const std::int64_t step = static_cast<std::int64_t>(m_to) - m_from;
    const std::int64_t done = std::max(arrived, 0);
    return static_cast<int>(m_from + step * done / m_particles);
}

} // namespace game
