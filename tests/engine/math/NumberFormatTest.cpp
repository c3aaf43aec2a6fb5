/*
 * Formats doubles with a small set of number patterns and compares the exact text. The tests fix
 * the rounding, the grouping and the sign, then the names of non-finite values, and lastly the
 * error for a pattern outside the set.
 */
#include "engine/math/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string_view>

namespace engine {
namespace {

TEST(NumberFormatTest, FormatsTheSupportedPatterns) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The double nearest 1.005 is
    // slightly below it, yet 1.01 is expected, so rounding must follow the decimal digits as
    // written. A result that rounds to zero loses its minus sign. Grouping comes after rounding,
    // so 999.5 becomes 1,000. The value 1e20 does not fit a 64-bit integer.
    const struct {
        double Value;
        std::string_view Format;
        std::string_view Expected;
    } cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {1.4999, "0", "1"},
        {3.5000001, "0", "4"},
        {-0.0, "0", "0"},
        {-0.4, "0", "0"},
        {42, "0", "42"},
        {1e20, "0", "100000000000000000000"},
        {1234567, "#,0", "1,234,567"},
        {-1234.5, "#,0", "-1,235"},
        {999.5, "#,0", "1,000"},
        {999, "#,0", "999"},
        {12, "#,0", "12"},
        {123456, "#,0", "123,456"},
        {-100000, "#,0", "-100,000"},
        {0, "#,0", "0"},
        {2.25, "0.#", "2.3"},
        {2.04, "0.#", "2"},
        {0.05, "0.#", "0.1"},
        {9.96, "0.#", "10"},
        {-0.04, "0.#", "0"},
        {-1.25, "0.#", "-1.3"},
        {7, "0.#", "7"},
        {2, "0.0", "2.0"},
        {0.04, "0.0", "0.0"},
        {-3.15, "0.0", "-3.2"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {-1.999, "0.00", "-2.00"},
        {1e-7, "0.00", "0.00"},
        {1234.5, "0.00", "1234.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.Value, c.Format), c.Expected) << c.Value << " as \"" << c.Format << '"';
    }
}

TEST(NumberFormatTest, NonFiniteValuesHaveNames) {
    // The pattern has no influence on these results.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0"), "NaN");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity(), "#,0"), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.#"), "-Infinity");
}

TEST(NumberFormatTest, UnknownFormatIsRefusedByName) {
    // Near misses such as a third decimal or grouping combined with decimals must be refused, not
    // matched to the closest pattern.
    for (const std::string_view format : {"", "0.000", "N0", "#,0.0", " 0"}) {
        try {
            FormatNumber(1.0, format);
            ADD_FAILURE() << "accepted \"" << format << '"';
        } catch (const std::invalid_argument& error) {
            // The message must quote the rejected pattern, so that the caller can tell which one
            // was wrong.
            EXPECT_NE(std::string_view(error.what()).find('"' + std::string(format) + '"'),
                      std::string_view::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace engine
