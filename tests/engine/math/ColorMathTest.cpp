/*
 * Checks parsing of hex colours, blending, and replacing the alpha. FromHex returns an optional,
 * which is empty for text it refuses. Colour components are floats, with 255 in the text becoming
 * 1.
 */
#include "engine/math/ColorMath.h"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

void ExpectColorNear(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(ColorMathTest, ReadsHexColours) {
    // Two hex digits are divided by 255, so 80 is 128 / 255, slightly more than a half. Six digits
    // leave alpha at 1.
    const struct {
        std::string_view Text;
        Color Expected;
    } cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"#ff8000", {1, 128 / 255.0f, 0, 1}},
        {"#00000000", {0, 0, 0, 0}},
        {"#1A2b3C80", {26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 128 / 255.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<Color> color = FromHex(c.Text);
        ASSERT_TRUE(color.has_value());
        ExpectColorNear(*color, c.Expected);
    }
}

TEST(ColorMathTest, RefusesMalformedHex) {
    // The hash is required, followed by exactly six or eight digits. Signs and spaces are listed
    // because lenient number parsers accept them.
    for (const std::string_view text : {"", "#", "FF8000", "FF8000FF", "#FF800", "#FF8000F", "#GG0000",
                                        "#FF8000FF00", "#FF 000", "#-F8000", "#+F8000", " #FF8000"}) {
        EXPECT_FALSE(FromHex(text).has_value()) << '"' << text << '"';
    }
}

TEST(ColorMathTest, LerpClampsAndWithAlphaKeepsTheColour) {
    const Color a{0, 0.2f, 1, 1};
    const Color b{1, 0.4f, 0, 0};
    // Alpha is blended like the other components; green is 0.2 + 0.25 * 0.2 = 0.25. Factors beyond
    // 0 and 1 give the end colours.
    ExpectColorNear(Lerp(a, b, 0.25f), {0.25f, 0.25f, 0.75f, 0.75f});
    ExpectColorNear(Lerp(a, b, 3), b);
    ExpectColorNear(Lerp(a, b, -3), a);
    EXPECT_EQ(WithAlpha(a, 0.5f), (Color{0, 0.2f, 1, 0.5f}));
}

} // namespace
} // namespace engine
