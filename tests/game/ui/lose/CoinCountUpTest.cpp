/*
 * Checks the coin total shown while reward particles arrive, from the first arrival to counts past
 * the end.
 */
#include "game/ui/lose/CoinCountUp.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* Name;
    int From, To, Particles;
    int Arrived;
    int Shown;
};

TEST(CoinCountUpTest, TheTotalClimbsInEvenStepsAndEndsOnTheStoredOne) {
    // For 250 to 287 with 20 particles, 10 arrivals are worth 18.5 coins, shown as 268. With no
    // particles the final total shows at once.
    const Case cases[] = {
        {"one coin per particle", 250, 350, 100, 40, 290},
        {"fewer particles than coins", 250, 350, 20, 10, 300},
        {"an uneven share rounds down", 250, 287, 20, 10, 268},
        {"the last particle ends on the total", 250, 287, 20, 20, 287},
        {"more particles than coins", 0, 5, 20, 3, 0},
        {"before the first arrival", 250, 350, 20, 0, 250},
        {"no particles at all", 250, 350, 0, 0, 350},
        {"arrivals past the count", 250, 350, 20, 25, 350},
    };
    for (const Case& c : cases) {
        game::CoinCountUp countUp;
        countUp.Begin(c.From, c.To, c.Particles);
        EXPECT_EQ(countUp.At(c.Arrived), c.Shown) << c.Name;
    }
}

} // namespace
