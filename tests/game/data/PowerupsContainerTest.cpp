/*
 * Checks powerup records and the two ways of drawing one at random. PowerupsContainer normalises
 * the record weights for the weighted pick, while the uniform pick draws from the whole
 * enumeration and may name a powerup with no record. Tests whose results depend on a sequence of
 * draws seed engine::Random first, so that they repeat exactly.
 */
#include "game/data/PowerupsContainer.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

using namespace game;

namespace {

// Sets only what the weighted pick needs; a test that reads amounts fills in the value fields
// itself.
PowerupConfig Consumable(Powerup powerup, float weight) {
    PowerupConfig config;
    config.Powerup = powerup;
    config.PowerupType = PowerupType::ConsumableFinite;
    config.Weight = weight;
    return config;
}

// Initialize runs after the records are added, because it has to see all the weights. It does not
// throw for weights that cannot be used; that error waits for the pick.
PowerupsContainer Catalogue(const std::vector<std::pair<Powerup, float>>& weights) {
    PowerupsContainer container;
    for (const auto& [powerup, weight] : weights) {
        container.Powerups.push_back(Consumable(powerup, weight));
    }
    container.Initialize();
    return container;
}

// The upper bound is exclusive: bounds of 10 and 20 give 10 to 19. With ten possible values, 2000
// reads leave practically no chance of missing one.
TEST(PowerupsContainerTest, ARandomAmountIsDrawnAnewWithinItsBoundsOnEveryRead) {
    engine::Random::Seed(5);
    PowerupConfig config = Consumable(Powerup::Stars, 1.0f);
    config.RandomValue = true;
    config.MinValue = 10;
    config.MaxValue = 20;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(config.GetValue());
    }
    EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // Value was never set, so the fixed amount is 0 even though RandomValue is on.
    EXPECT_EQ(config.GetRandomValue(), 0) << "the fixed amount, not a draw";
}

// A record answers -1 to a question that does not fit its kind: timed records have no amount,
// consumable ones no duration. Turning on RandomValue does not give a timed record an amount.
TEST(PowerupsContainerTest, TimedAndConsumableRecordsAnswerForTheirKindOnly) {
    struct Case {
        PowerupType Type;
        bool Random;
        int Value, RandomValue;
        float Duration;
    };
    const Case cases[] = {
        {PowerupType::TimedInfinite, false, -1, -1, 4.0f},
        {PowerupType::TimedInfinite, true, -1, -1, 4.0f},
        {PowerupType::ConsumableFinite, false, 25, 25, -1.0f},
    };
    for (const Case& c : cases) {
        PowerupConfig config;
        config.PowerupType = c.Type;
        config.RandomValue = c.Random;
        config.Value = 25;
        config.MinValue = 1;
        config.MaxValue = 2;
        config.Duration = 4.0f;
        EXPECT_EQ(config.GetValue(), c.Value) << engine::EnumName(c.Type);
        EXPECT_EQ(config.GetRandomValue(), c.RandomValue) << engine::EnumName(c.Type);
        EXPECT_EQ(config.GetDuration(), c.Duration) << engine::EnumName(c.Type);
    }
}

// Weights 2, 2 and 1 add up to 5, so the expected shares are 0.4, 0.4 and 0.2. Over 50000 picks
// the standard deviation of a share is about 0.002, well inside the tolerance of 0.01.
TEST(PowerupsContainerTest, TheWeightedPickFollowsTheNormalisedWeights) {
    engine::Random::Seed(11);
    const PowerupsContainer container =
        Catalogue({{Powerup::Health, 2.0f}, {Powerup::Armour, 2.0f}, {Powerup::Stars, 1.0f}});
    constexpr int kPicks = 50000;
    std::map<Powerup, int> counts;
    for (int i = 0; i < kPicks; ++i) {
        const PowerupConfig& picked = container.GetWeightedRandomPowerupConfig();
        // Compares addresses: the pick returns the catalogued record itself, not a copy.
        EXPECT_EQ(&picked, &container.GetPowerupConfig(picked.Powerup));
        ++counts[picked.Powerup];
    }
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[Powerup::Stars] / double(kPicks), 0.2, 0.01);
    EXPECT_NEAR(counts[Powerup::Health] / double(kPicks), 0.4, 0.01);
    EXPECT_NEAR(counts[Powerup::Armour] / double(kPicks), 0.4, 0.01);
}

// The sum is compared with 1.0 exactly, so rounding alone can refuse a catalogue, as three equal
// weights show. An empty catalogue adds up to 0 and gets the same message.
TEST(PowerupsContainerTest, RefusedCataloguesFailEveryWeightedPickWithTheirError) {
    struct Case {
        const char* Name;
        std::vector<std::pair<Powerup, float>> Weights;
        const char* Error;
    };
    const Case cases[] = {
        {"a record weighing 0",
         {{Powerup::Health, 1.0f}, {Powerup::Stars, 0.0f}},
         "weighted value cannot have a 0% chance."},
        {"three equal weights", // a third each, 0.9999999 in all
         {{Powerup::Health, 1.0f}, {Powerup::Armour, 1.0f}, {Powerup::Stars, 1.0f}},
         "The weights of all items must add up to 1.0 "},
        {"no records", {}, "The weights of all items must add up to 1.0 "},
    };
    for (const Case& c : cases) {
        // Built outside the try block, so an exception from Initialize would fail the test instead
        // of passing for the expected one.
        const PowerupsContainer container = Catalogue(c.Weights);
        try {
            container.GetWeightedRandomPowerupConfig();
            ADD_FAILURE() << c.Name << ": picked";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), c.Error) << c.Name;
        }
    }
    const PowerupsContainer simple =
        Catalogue({{Powerup::Health, 1.0f}, {Powerup::Armour, 2.0f}, {Powerup::Stars, 7.0f}});
    EXPECT_NO_THROW(simple.GetWeightedRandomPowerupConfig()) << "1 : 2 : 7 normalises to 0.1, 0.2, 0.7";
}

// Twelve distinct results from 2000 draws show that each member can come up, and the ordered set
// puts the lowest and highest at its ends.
TEST(PowerupsContainerTest, TheUniformPickNamesAnyPowerupCataloguedOrNot) {
    engine::Random::Seed(2);
    EXPECT_EQ(PowerupsContainer::Max(), 12);
    std::set<Powerup> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(PowerupsContainer::GetRandomPowerupIndex());
    }
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(*seen.begin(), Powerup::Health);
    EXPECT_EQ(*seen.rbegin(), Powerup::Stars);

    const PowerupsContainer container = Catalogue({{Powerup::Health, 1.0f}});
    EXPECT_THROW(container.GetPowerupConfig(Powerup::Bribe), std::out_of_range);
    bool missed = false;
    // Only Health has a record, so a draw finds one with a chance of 1 in 12. The loop stops at
    // the first miss, and 100 hits in a row are practically impossible.
    for (int i = 0; i < 100 && !missed; ++i) {
        try {
            EXPECT_EQ(container.GetRandomPowerupConfig().Powerup, Powerup::Health);
        } catch (const std::out_of_range&) {
            missed = true;
        }
    }
    EXPECT_TRUE(missed) << "an uncatalogued draw has no record";
}

} // namespace
