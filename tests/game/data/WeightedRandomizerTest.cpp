/*
 * Tests a picker that returns values in proportion to their weights. Before a pick it puts the
 * entries in ascending order of weight, turns the weights into running totals and requires the
 * final total to be exactly 1; the draw from the provider then selects an entry. Scripted draws
 * pin down the boundaries, while the real providers are checked over many draws for their shares
 * and ranges. Changing the weights unsettles that preparation, and the next pick repeats it.
 */
#include "game/data/WeightedRandomizer.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace game::WeightedRandomization;

namespace {

// Hands out the draws it was given, in order.
class ScriptedProvider : public IRandomizationProvider {
public:
    explicit ScriptedProvider(std::vector<double> draws) : m_draws(std::move(draws)) {}
    // Asking for more draws than were scripted throws std::out_of_range, so a pick that draws too
    // often does not go unnoticed.
    double NextRandomValue() override { return m_draws.at(m_next++); }

private:
    std::vector<double> m_draws;
    size_t m_next = 0;
};

// Entries are added in the order given, which matters when weights are equal. The sum is not
// checked here, so a test can build a set that does not total 1.
WeightedRandomizer<std::string> Randomizer(const std::vector<std::pair<std::string, float>>& entries) {
    WeightedRandomizer<std::string> randomizer;
    for (const auto& [value, weight] : entries) {
        randomizer.AddOrUpdateWeight(value, weight);
    }
    return randomizer;
}

// Installs a new provider with a single draw, so each call stands alone and the pick may draw just
// once.
std::string Pick(WeightedRandomizer<std::string>& randomizer, double draw) {
    randomizer.Provider = std::make_shared<ScriptedProvider>(std::vector<double>{draw});
    return randomizer.GetNext();
}

std::string SumError(WeightedRandomizer<std::string>& randomizer) {
    // std::invalid_argument derives from std::logic_error, so it has to be caught first; otherwise
    // the wrong kind of error would pass as the expected one.
    try {
        randomizer.GetNext();
    } catch (const std::invalid_argument&) {
        return "wrong error";
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no error";
}

// The sum has no tolerance. A third rounds to 0.3333333, and three of them miss 1 by 0.0000001,
// which is enough to be refused. The same rule lets 1.5 and -0.5 through, since just the total is
// compared.
TEST(WeightedRandomizerTest, OnlyWeightsTotallingExactlyOneInSevenDigitsArePicked) {
    const float third = 1.0f / 3.0f;
    struct Case {
        std::vector<float> Weights;
        bool Passes;
    };
    const Case cases[] = {
        {{0.1f, 0.2f, 0.7f}, true}, // 1.0 exactly once each is rounded to 7 digits
        {{0.4f, 0.4f, 0.2f}, true}, // the shipped catalogue's 2 : 2 : 1
        {{0.25f, 0.25f, 0.5f}, true},
        {{1.0f}, true},
        {{1.5f, -0.5f}, true},          // negative weights are accepted
        {{third, third, third}, false}, // 0.9999999
        {{0.9999999f}, false},
        {{0.5f, 0.6f}, false},
        {{2.0f}, false},
        {{}, false}, // nothing at all totals 0
    };
    for (const Case& c : cases) {
        WeightedRandomizer<std::string> randomizer;
        for (size_t i = 0; i < c.Weights.size(); ++i) {
            randomizer.AddOrUpdateWeight(std::to_string(i), c.Weights[i]);
        }
        randomizer.Provider = std::make_shared<ScriptedProvider>(std::vector<double>{0.0});
        // The comma operator runs the pick, drops its value and yields "no error". An exception in
        // a case that should pass is not caught here and fails the test.
        const std::string outcome = c.Passes ? (randomizer.GetNext(), "no error") : SumError(randomizer);
        EXPECT_EQ(outcome, c.Passes ? "no error" : "The weights of all items must add up to 1.0 ")
            << testing::PrintToString(c.Weights);
        // A refused total must leave the randomizer unadjusted, so that the next pick checks it
        // again.
        EXPECT_EQ(randomizer.IsAdjusted(), c.Passes);
    }
}

TEST(WeightedRandomizerTest, ADrawGoesToTheFirstCumulativeWeightAtLeastAsLarge) {
    // Added from largest to smallest, so the ascending order has to come from the randomizer. The
    // running totals are C 0.2, B 0.2 + 0.3 = 0.5 and A 0.5 + 0.5 = 1.0. A draw of 0.35 is above
    // C's 0.2 and at most B's 0.5, so it picks B.
    auto randomizer = Randomizer({{"A", 0.5f}, {"B", 0.3f}, {"C", 0.2f}});
    const std::pair<double, std::string> cases[] = {
        {0.0, "C"},  {0.2, "C"}, // a boundary goes to the lower entry
        {0.21, "B"}, {0.35, "B"}, {0.5, "B"},
        {0.51, "A"}, {0.9, "A"},  {1.0, "A"}, // the engine's generator can give exactly 1
    };
    for (const auto& [draw, expected] : cases) {
        EXPECT_EQ(Pick(randomizer, draw), expected) << draw;
    }
    std::vector<std::pair<std::string, float>> order;
    // After the picks, Weights() shows the sorted order, and AdjustedWeight holds the running
    // total, not the entry's own share.
    for (const auto& chance : randomizer.Weights()) {
        order.emplace_back(chance->Value, chance->AdjustedWeight);
    }
    EXPECT_EQ(order, (std::vector<std::pair<std::string, float>>{{"C", 0.2f}, {"B", 0.5f}, {"A", 1.0f}}));
}

TEST(WeightedRandomizerTest, EqualWeightsKeepTheOrderTheyWereAddedIn) {
    auto randomizer = Randomizer({{"first", 0.5f}, {"second", 0.5f}});
    // The totals are 0.5 for the first entry and 1.0 for the second. A draw equal to 0.5 still
    // belongs to the first, and the slightest excess moves to the second.
    EXPECT_EQ(Pick(randomizer, 0.5), "first");
    EXPECT_EQ(Pick(randomizer, 0.5000001), "second");
}

TEST(WeightedRandomizerTest, AZeroWeightIsRefusedAndItsValueIsNeverPicked) {
    auto randomizer = Randomizer({{"kept", 1.0f}});
    try {
        randomizer.AddOrUpdateWeight("never", 0.0f);
        ADD_FAILURE() << "a 0 weight was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "weighted value cannot have a 0% chance.");
    }
    // The refused value must not have been added before the exception was thrown.
    ASSERT_EQ(randomizer.Weights().size(), 1u);
    randomizer.Provider = SystemRandomizationProvider::Default();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(randomizer.GetNext(), "kept");
    }
    // The same refusal applies to a value that is already present.
    EXPECT_THROW(randomizer.AddOrUpdateWeight("kept", 0.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(randomizer.Weights()[0]->Weight, 1.0f) << "a refused update leaves the weight";
}

TEST(WeightedRandomizerTest, ChangesUnsettleTheOrderAndTheNextPickRedoesIt) {
    auto randomizer = Randomizer({{"A", 0.5f}, {"B", 0.7f}});
    EXPECT_EQ(SumError(randomizer), "The weights of all items must add up to 1.0 ");
    EXPECT_EQ(SumError(randomizer), "The weights of all items must add up to 1.0 ") << "fails until fixed";
    // The running total for B is 0.5 + 0.7 = 1.2, written before the sum was refused.
    EXPECT_FLOAT_EQ(randomizer.Weights()[1]->AdjustedWeight, 1.2f) << "a failed check still wrote them";
    EXPECT_EQ(randomizer.Weights()[0]->Value, "A") << "a failed check keeps the order";

    randomizer.AddOrUpdateWeight("B", 0.5f); // an update, not a second entry
    ASSERT_EQ(randomizer.Weights().size(), 2u);
    // With B at 0.5 the totals are A 0.5 and B 1.0, so a draw of 0.7 passes A and lands on B.
    EXPECT_EQ(Pick(randomizer, 0.7), "B");
    ASSERT_TRUE(randomizer.IsAdjusted());

    // Removing a value that is not there changes nothing, so the prepared order stays valid.
    randomizer.RemoveWeight("absent");
    EXPECT_TRUE(randomizer.IsAdjusted());
    randomizer.RemoveWeight("A");
    EXPECT_FALSE(randomizer.IsAdjusted());
    // B alone is left with 0.5, which does not total 1.
    EXPECT_EQ(SumError(randomizer), "The weights of all items must add up to 1.0 ");
    randomizer.ClearWeights();
    randomizer.AddOrUpdateWeight("C", 1.0f);
    EXPECT_EQ(Pick(randomizer, 0.3), "C");
}

// Each provider's picks follow the weights over many draws.
TEST(WeightedRandomizerTest, ManyPicksFollowTheWeights) {
    // Seeding makes the engine generator's draws repeatable from run to run.
    engine::Random::Seed(17);
    const std::shared_ptr<IRandomizationProvider> providers[] = {SystemRandomizationProvider::Default(),
                                                                 EngineRandomizationProvider::Default()};
    for (const auto& provider : providers) {
        auto randomizer = Randomizer({{"rare", 0.1f}, {"some", 0.2f}, {"most", 0.7f}});
        randomizer.Provider = provider;
        constexpr int kDraws = 100000;
        std::map<std::string, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            ++counts[randomizer.GetNext()];
        }
        // With 100,000 draws the largest standard deviation of a share, the one for 0.7, is about
        // 0.0014. The margin of 0.01 is close to seven times that, so a chance failure is very
        // unlikely.
        EXPECT_NEAR(counts["rare"] / double(kDraws), 0.1, 0.01);
        EXPECT_NEAR(counts["some"] / double(kDraws), 0.2, 0.01);
        EXPECT_NEAR(counts["most"] / double(kDraws), 0.7, 0.01);
    }
}

TEST(WeightedRandomizerTest, TheProvidersStayInTheirRanges) {
    auto system = SystemRandomizationProvider::Default();
    engine::Random::Seed(3);
    auto engineDraws = EngineRandomizationProvider::Default();
    for (int i = 0; i < 10000; ++i) {
        const double fromSystem = system->NextRandomValue();
        ASSERT_GE(fromSystem, 0.0);
        // The system range excludes 1 and the engine range includes it. A draw of exactly 1 still
        // finds an entry, because the last running total is 1.
        ASSERT_LT(fromSystem, 1.0);
        const double fromEngine = engineDraws->NextRandomValue();
        ASSERT_GE(fromEngine, 0.0);
        ASSERT_LE(fromEngine, 1.0);
    }
    WeightedRandomizer<int> randomizer;
    randomizer.AddOrUpdateWeight(1, 1.0f);
    randomizer.GetNext();
    EXPECT_NE(dynamic_cast<EngineRandomizationProvider*>(randomizer.Provider.get()), nullptr)
        << "with none set, picks draw from the engine's generator";
}

} // namespace
