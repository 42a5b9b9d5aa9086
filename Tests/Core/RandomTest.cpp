/*
 * Draws 10,000 seeded numbers to check their range, then seeds again with the same value and
 * expects the first 16 to repeat.
 */
#include "Miscellaneous/Core/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, SeededSequenceRepeatsAndStaysIn15Bits)
{
    Random::Seed(1234);
    std::vector<int> first;
    int high = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const int value = Random::Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, Random::Max);
        // The highest draw shows that the generator reaches near its upper limit.
        high = std::max(high, value);
        if (i < 16)
        {
            first.push_back(value);
        }
    }
    EXPECT_GT(high, 32000) << "the whole range is used";
    Random::Seed(1234);
    for (int expected : first)
    {
        EXPECT_EQ(Random::Next(), expected);
    }
    EXPECT_LE(Random::Unit(), 1.0f);
}
