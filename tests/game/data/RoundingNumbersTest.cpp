#include "game/data/RoundingNumbers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RoundingNumbersTest, LargeNumbersShortenToWholeThousandsAndMillions) {
    struct Case {
        int Value;
        const char* Text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},      // below a thousand: grouped digits
        {-1500, "-1,500"}, // every negative value is shown in full
        {std::numeric_limits<int>::min(), "-2,147,483,648"},
        {1000, "1K"},
        {1500, "1K"}, // the quotient is whole: no decimal digit
        {9999, "9K"},
        {12345, "12K"},
        {99999, "99K"},
        {100000, "100K"},
        {123456, "123K"},
        {1234567, "1,234K"}, // thousands grouped before the K
        {9999999, "9,999K"},
        {10000000, "10M"},
        {12345678, "12M"},
        {99999999, "99M"},
        {100000000, "100M"},
        {123456789, "123M"},
        {std::numeric_limits<int>::max(), "2,147M"},
    };
    const game::RoundingNumbers rounding;
    for (const Case& c : cases) {
        EXPECT_EQ(rounding.GetRounded(c.Value), c.Text) << c.Value;
    }
}
