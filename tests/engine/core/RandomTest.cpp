/*
 * Checks the global random generator: its fixed sequence, saving and restoring its state, how raw
 * bits become floats, and the spread of ranges and unit shapes. Nearly all tests seed it first, so
 * even the statistical checks give the same result on every run. The fixture saves the generator's
 * state before each test and puts it back afterwards, since all callers share it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Leaves the global generator as the test found it.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = Random::GetState(); }
    void TearDown() override { Random::SetState(m_saved); }

    // Mixes four kinds of draw, so a repeated sequence has to match for each of them. It moves the
    // shared generator on; a caller who wants to repeat the draws must seed or restore the state
    // first.
    static std::vector<float> Draws(int count) {
        std::vector<float> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(Random::Value());
            values.push_back(Random::Range(-5.0f, 5.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
            values.push_back(Random::OnUnitSphere().x);
        }
        return values;
    }

private:
    RandomState m_saved;
};

TEST_F(RandomTest, MatchesThePcg32ReferenceSequence) {
    // Outputs of the reference PCG32 seeded with state 42 on stream 54; the same on every machine.
    constexpr std::array<std::uint32_t, 6> kReference{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    Random::Seed(42);
    for (const std::uint32_t bits : kReference) {
        // The reference values are raw 32-bit outputs, while Value() returns a float, so they go
        // through the same mapping before the exact comparison.
        EXPECT_EQ(Random::Value(), Random::UnitFromBits(bits));
    }
}

TEST_F(RandomTest, SameSeedRepeatsAndOtherSeedsDiffer) {
    Random::Seed(7);
    const std::vector<float> first = Draws(50);
    Random::Seed(7);
    EXPECT_EQ(Draws(50), first);
    Random::Seed(8);
    EXPECT_NE(Draws(50), first);
    Random::Seed(7ULL << 40U);
    EXPECT_NE(Draws(50), first) << "high seed bits must matter";
}

TEST_F(RandomTest, SavedStateReplaysTheDraws) {
    Random::Seed(3);
    // Moves the generator away from its seeded start, so the state saved next is one from the
    // middle of a sequence.
    Draws(5);
    const RandomState state = Random::GetState();
    const std::vector<float> next = Draws(20);
    Random::SetState(state);
    EXPECT_EQ(Random::GetState(), state);
    EXPECT_EQ(Draws(20), next);
}

TEST_F(RandomTest, UnitMappingReachesBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xffffffffU), 1.0f);
    EXPECT_EQ(Random::UnitFromBits(0xff), 0.0f);
    // The mapping drops the low eight bits and divides by 2^24 - 1. Here 0x80000000 becomes
    // 0x800000 = 8388608, 0xff becomes 0, and all bits set become 16777215 / 16777215 = 1.
    EXPECT_EQ(Random::UnitFromBits(0x80000000U), 8388608.0f / 16777215.0f);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    // Between two neighbouring floats every draw is one end or the other, and both must turn up.
    const float min = 1.0f;
    const float max = std::nextafter(min, 2.0f);
    std::set<float> seen;
    Random::Seed(11);
    for (int i = 0; i < 1000; ++i) {
        seen.insert(Random::Range(min, max));
    }
    EXPECT_EQ(seen, (std::set<float>{min, max}));

    for (int i = 0; i < 1000; ++i) {
        // These bounds have no exact float value, so rounding in the scaling could carry a draw
        // past an end; the limits must hold all the same.
        const float value = Random::Range(-0.3f, 0.7f);
        ASSERT_GE(value, -0.3f);
        ASSERT_LE(value, 0.7f);
    }
}

TEST_F(RandomTest, IntRangeExcludesTheUpperEnd) {
    // Covers a range from zero, one across zero, one with a single value and one below zero, where
    // {-7, -4} allows -7, -6 and -5.
    const struct { int Min, Max; } cases[] = {{0, 3}, {-2, 2}, {10, 11}, {-7, -4}};
    Random::Seed(5);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            // With at most four possible values, 500 draws are ample for each to turn up, so the
            // sets can be compared for equality.
            seen.insert(Random::Range(c.Min, c.Max));
        }
        std::set<int> expected;
        for (int v = c.Min; v < c.Max; ++v) {
            expected.insert(v);
        }
        EXPECT_EQ(seen, expected) << "[" << c.Min << ", " << c.Max << ")";
    }
}

TEST_F(RandomTest, EmptyIntRangeGivesMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Bounds in the wrong order count as empty too and give the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) {
        // The width is 4294967295, too large for an int, so the range must not be computed in
        // signed arithmetic. No seed is needed, as the limit holds for any draw.
        const int value = Random::Range(lowest, highest);
        ASSERT_LT(value, highest);
    }
}

TEST_F(RandomTest, IntRangeIsEven) {
    // 6000 draws over 6 values: each count stays within about five standard deviations of 1000.
    std::array<int, 6> counts{};
    Random::Seed(99);
    for (int i = 0; i < 6000; ++i) {
        ++counts[static_cast<std::size_t>(Random::Range(0, 6))];
    }
    for (const int count : counts) {
        // One standard deviation is sqrt(6000 * 1/6 * 5/6), about 29, so 150 is a little over five
        // of them.
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST_F(RandomTest, PointsLieInsideOrOnTheUnitShapes) {
    Random::Seed(1);
    float largestInside = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float inside = glm::length(Random::InsideUnitSphere());
        ASSERT_LE(inside, 1.0f);
        largestInside = std::max(largestInside, inside);
        ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-6f);
    }
    // Guards against points bunched near the centre. In an even spread 1 - 0.9³, about 27 % of the
    // volume, lies farther out than 0.9.
    EXPECT_GT(largestInside, 0.9f);
}

TEST_F(RandomTest, SpherePointsSpreadInEveryDirection) {
    Random::Seed(2);
    Vector3 sum{0.0f};
    // Starts at 1, the largest value a component of a unit vector can have, so the draws can only
    // lower it.
    Vector3 lowest{1.0f};
    for (int i = 0; i < 2000; ++i) {
        const Vector3 p = Random::OnUnitSphere();
        sum += p;
        lowest = glm::min(lowest, p);
    }
    // Opposite directions cancel out in an even spread: the mean of 2000 points is then typically
    // about 0.02 long.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.1f) << "lopsided";
    // About 2.5 % of an even sphere lies beyond -0.95 on each axis, some 50 of the 2000 points.
    EXPECT_LT(lowest.x, -0.95f);
    EXPECT_LT(lowest.y, -0.95f);
    EXPECT_LT(lowest.z, -0.95f);
}

} // namespace
} // namespace engine
