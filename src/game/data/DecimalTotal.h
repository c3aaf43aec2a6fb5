#pragma once

#include <cstdint>

namespace game::WeightedRandomization {

// An exact decimal sum of floats, each first rounded to 7 significant digits, so that weights such as
// 0.1, 0.2 and 0.7 total exactly 1 while three thirds do not. Kept in units of 10^-28; digits below
// that round away, and a total beyond about 10^10 is marked as overflowed (it is then never 1).
class DecimalTotal {
public:
    void Add(float value);
    bool IsExactlyOne() const;

private:
    __extension__ using Units = __int128;
    static Units PowerOfTen(int power);

    Units m_units = 0;
    bool m_overflowed = false;
};

} // namespace game::WeightedRandomization
