/*
 * Checks the random generator for repeatable draws, the bounds of its ranges and a roughly even
 * spread. The seeds are fixed, so a run does not vary by chance. Integer ranges leave out the
 * upper bound, while float ranges may return either end.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

// Moves the generator on by count draws, so two results compare equal only if both generators
// started from the same state.
std::vector<int> Draws(Random& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.Range(0, 1000));
    }
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(42);
    Random b(42);
    Random c(43);
    const auto first = Draws(a, 50);
    EXPECT_EQ(first, Draws(b, 50));
    EXPECT_NE(first, Draws(c, 50));
    a.Reseed(42);
    EXPECT_EQ(first, Draws(a, 50));
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    struct Case {
        int min;
        int max;
    };
    // From INT_MIN to INT_MAX the width is 2^32 - 1, which overflows an int if it is computed as
    // one. {7, 8} can give nothing but 7.
    const Case cases[] = {
        {0, 100}, {-5, 5}, {7, 8}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random random(1);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
        }
    }
}

TEST(RandomTest, AnEmptyRangeGivesItsMinimum) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed integer range counts as empty and gives its first argument; the ends are not
    // swapped.
    EXPECT_EQ(random.Range(5, -3), 5);
}

TEST(RandomTest, EveryIntegerOfASmallRangeIsAboutEquallyLikely) {
    Random random(7);
    std::array<int, 10> counts{};
    for (int i = 0; i < 20000; ++i) {
        ++counts[static_cast<std::size_t>(random.Range(0, 10))];
    }
    for (int count : counts) {
        // 20000 draws over 10 values give 2000 each on average, with a standard deviation of about
        // 42, so the margin of 300 is wide.
        EXPECT_GT(count, 1700);
        EXPECT_LT(count, 2300);
    }
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
    Random random(3);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const float ranged = random.Range(-2.5f, 4.f);
        ASSERT_GE(ranged, -2.5f);
        ASSERT_LE(ranged, 4.f);
        // Unlike the integer form, a reversed float range still draws between the two ends.
        const float reversed = random.Range(4.f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(3.f, 3.f), 3.f);
}

}  // namespace
}  // namespace engine
