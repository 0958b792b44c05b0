#include "platform/PlatRand.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatRandTest, SequenceOfTheRunTime)
{
    PlatSrand(1);
    // The first values of the run time's sequence with seed 1.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected)
        EXPECT_EQ(PlatRand(), e);
    PlatSrand(1);
    EXPECT_EQ(PlatRand(), 41);
}

} // namespace
