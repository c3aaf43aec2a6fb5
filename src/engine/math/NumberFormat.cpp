/*
 * Formats a double by rounding its shortest decimal text as a string, so no binary arithmetic
 * disturbs the digits. FormatNumber looks up the style, handles NaN and infinities, rounds the
 * magnitude, then trims zeros, settles the sign and groups thousands. The rounding helpers expect
 * finite non-negative input, which FormatNumber ensures beforehand.
 */
#include "engine/math/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

struct NumberStyle {
    std::size_t Decimals = 0;
    bool DropTrailingZeros = false;
    bool GroupThousands = false;
};

NumberStyle StyleFor(std::string_view format) {
    static constexpr std::array<std::pair<std::string_view, NumberStyle>, 5> kStyles{{
        {"0", {0, false, false}},
        {"#,0", {0, false, true}},
        {"0.#", {1, true, false}},
        {"0.0", {1, false, false}},
        {"0.00", {2, false, false}},
    }};
    const auto found = std::find_if(kStyles.begin(), kStyles.end(),
                                    [&](const auto& style) { return style.first == format; });
    if (found == kStyles.end()) {
        throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
    }
    return found->second;
}

// Shortest round-trip text of a finite non-negative value without exponent, e.g. "1.005" or "120".
std::string ShortestFixed(double magnitude) {
    // Enough for the longest double in fixed notation: 309 integer digits, or "0." and 324 decimals.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed);
    if (error != std::errc{}) {
        throw std::logic_error("number does not fit the formatting buffer");
    }
    return std::string(buffer.data(), end);
}

// Adds one unit in the last place of a string of decimal digits.
void Increment(std::string& digits) {
    // Nines become zeros and carry left, so "1299" turns into "1300"; if all digits are nines the
    // string grows, as "99" to "100".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

void GroupThousands(std::string& integer) {
    // Going from right to left keeps the positions still to come valid. "1234567" gets commas at 4
    // and then 1; stopping at 0 avoids a leading comma.
    for (auto at = static_cast<std::ptrdiff_t>(integer.size()) - 3; at > 0; at -= 3) {
        integer.insert(static_cast<std::size_t>(at), 1, ',');
    }
}

// Decimal digits of a finite non-negative value rounded half away from zero to `decimals` places.
struct RoundedText {
    std::string Integer;
    std::string Fraction;
};

RoundedText RoundHalfAway(double magnitude, std::size_t decimals) {
    const std::string text = ShortestFixed(magnitude);
    // Without a point, find returns npos, and min turns that into the text length, making the
    // whole text the integer part.
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string fraction = point < text.size() ? text.substr(point + 1) : std::string{};
    // Must be read before resize cuts the digit off. For 1.005 at two places the fraction is
    // "005", its third digit rounds up, and "100" becomes "101", shown as 1.01.
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    std::string digits = text.substr(0, point) + fraction;
    if (roundUp) {
        Increment(digits);
    }
    // Counted from the right because a carry can lengthen the integer: 9.96 at one place goes from
    // "99" to "100" and splits into "10" and "0".
    const std::size_t integerLength = digits.size() - decimals;
    return {digits.substr(0, integerLength), digits.substr(integerLength)};
}

bool IsAllZeros(const RoundedText& text) {
    return text.Integer.find_first_not_of('0') == std::string::npos &&
           text.Fraction.find_first_not_of('0') == std::string::npos;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0.0 ? "-Infinity" : "Infinity";
}

} // namespace

std::string FormatNumber(double value, std::string_view format) {
    // Looked up first, so an unsupported format throws even for NaN or infinity.
    const NumberStyle style = StyleFor(format);
    if (!std::isfinite(value)) {
        return NonFinite(value);
    }
    RoundedText rounded = RoundHalfAway(std::abs(value), style.Decimals);
    if (style.DropTrailingZeros) {
        // For an all-zero fraction npos + 1 wraps to 0 and everything is erased, so 2.0 prints as
        // "2" with no point.
        rounded.Fraction.erase(rounded.Fraction.find_last_not_of('0') + 1);
    }
    // Judged on the rounded digits: -0.04 as "0.0" prints "0.0".
    std::string result = value < 0.0 && !IsAllZeros(rounded) ? "-" : "";
    if (style.GroupThousands) {
        GroupThousands(rounded.Integer);
    }
    result += rounded.Integer;
    if (!rounded.Fraction.empty()) {
        result += '.' + rounded.Fraction;
    }
    return result;
}

} // namespace engine
