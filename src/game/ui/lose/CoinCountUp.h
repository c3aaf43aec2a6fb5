#pragma once

namespace game {

// The coin total a header shows while reward coins fly into it: it climbs from the total shown before
// the reward to the stored one in even steps, one per particle arrived, whatever the number of
// particles, so the last arrival shows exactly what is stored.
class CoinCountUp {
public:
    void Begin(int from, int to, int particles);
    // The total to show once `arrived` particles have reached the header.
    int At(int arrived) const;

private:
    int m_from = 0;
    int m_to = 0;
    int m_particles = 0;
};

} // namespace game
