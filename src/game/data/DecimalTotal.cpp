/*
 * Sums floats as whole decimal units, so that a set of weights can be compared with one without
 * binary rounding error. Add turns a float into seven digits and a power of ten, scales them to
 * the unit and adds them to the total. Once the overflow flag is set, later terms are ignored and
 * IsExactlyOne stays false.
 */
#include "game/data/DecimalTotal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace game::WeightedRandomization {

namespace {

constexpr int kScale = 28;        // decimal places kept
constexpr int kLargestPower = 37; // 10^37 still fits the 128-bit count

// The value rounded to 7 significant digits, as digits (sign included) and a power of ten.
struct SevenDigits {
    long long Digits = 0;
    int Power = 0;
};

// For 0.1f the text is "1.000000e-01", giving Digits 1000000 and Power -7; Add then shifts by 21
// to reach 10^27 units, a tenth of one.
SevenDigits ToSevenDigits(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::scientific, 6); // d.dddddde±x
    const std::string_view shown(text, static_cast<size_t>(written.ptr - text));
    const size_t exponentAt = shown.find('e');
    SevenDigits result;
    for (char c : shown.substr(0, exponentAt)) {
        if (c >= '0' && c <= '9') {
            result.Digits = result.Digits * 10 + (c - '0');
        }
    }
    if (shown.front() == '-') {
        result.Digits = -result.Digits;
    }
    int exponent = 0;
    const std::string_view exponentText = shown.substr(exponentAt + 1);
    // std::from_chars accepts a minus sign but no leading plus.
    const char* from = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(from, exponentText.data() + exponentText.size(), exponent);
    result.Power = exponent - 6;
    return result;
}

} // namespace

DecimalTotal::Units DecimalTotal::PowerOfTen(int power) {
    Units result = 1;
    for (int i = 0; i < power; ++i) {
        result *= 10;
    }
    return result;
}

void DecimalTotal::Add(float value) {
    if (value == 0.0f || m_overflowed) {
        return;
    }
    if (!std::isfinite(value)) {
        m_overflowed = true;
        return;
    }
    const SevenDigits term = ToSevenDigits(value);
    const int shift = term.Power + kScale;
    Units units = term.Digits;
    if (shift >= 0) {
        // Digits stays below 10^7, so this bounds the product before multiplying; the largest
        // shift let through is 30.
        if (shift + 7 > kLargestPower) {
            m_overflowed = true;
            return;
        }
        units *= PowerOfTen(shift);
    } else {
        // Below the kept places: round half away from zero, as a decimal conversion does.
        for (int i = 0; i < -shift - 1 && units != 0; ++i) {
            units /= 10;
        }
        // The loop leaves one extra digit to round on: with shift -2, 1234567 becomes 123456, then
        // 123461 / 10 gives 12346.
        units = (units + (units < 0 ? -5 : 5)) / 10;
    }
    m_units += units;
    if (m_units > PowerOfTen(kLargestPower) || m_units < -PowerOfTen(kLargestPower)) {
        m_overflowed = true;
    }
}

bool DecimalTotal::IsExactlyOne() const {
    return !m_overflowed && m_units == PowerOfTen(kScale);
}

} // namespace game::WeightedRandomization
