#include "world/CellCornerCodes.h"

#include "StructureWorldFixture.h"

#include <gtest/gtest.h>

namespace {

using CellCornerCodesTest = StructureWorldTest;

TEST_F(CellCornerCodesTest, CodeAndBaseLevelByCorners)
{
    struct Case {
        int H0, H1, H2, H3;
        int Level;
        int Code;
        int Base;
    };
    const Case cases[] = {
        {8, 8, 8, 8, 2, 4, 2},      // flat at the level
        {8, 8, 8, 8, 3, -1, 2},     // flat below it
        {8, 12, 8, 8, 2, 0, 2},     // h1 off
        {12, 8, 8, 8, 2, 1, 2},     // h0 off
        {8, 8, 8, 12, 2, 2, 2},     // h3 off
        {8, 8, 12, 8, 2, 3, 2},     // h2 off
        {12, 12, 12, 8, 3, 2, 3},   // one corner down
        {8, 12, 8, 12, 2, -1, -1},  // a ridge: two and two
        {8, 12, 8, 12, 3, -1, -1},
        {8, 8, 12, 12, 2, -1, -1},  // a one-level slope
        {8, 9, 8, 8, 2, 0, 2},      // the odd corner need not be whole
        {9, 8, 10, 8, 2, -1, -1},   // two corners off whole levels
        {10, 10, 10, 8, 2, -1, -1}, // three at a part level
    };
    for (const Case& c : cases) {
        SetCorners(40, 40, c.H0, c.H1, c.H2, c.H3);
        EXPECT_EQ(GetCornerSlopeCode(40, 40, c.Level), c.Code)
            << c.H0 << " " << c.H1 << " " << c.H2 << " " << c.H3 << " at " << c.Level;
        EXPECT_EQ(GetCellBaseLevel(40, 40), c.Base) << c.H0 << " " << c.H1 << " " << c.H2 << " " << c.H3;
    }
}

TEST_F(CellCornerCodesTest, OffTheMap)
{
    EXPECT_EQ(GetCornerSlopeCode(-1, 0, 2), -1);
    EXPECT_EQ(GetCornerSlopeCode(0, 256, 2), -1);
    EXPECT_EQ(GetCellBaseLevel(256, 0), -1);
    EXPECT_EQ(GetCellBaseLevel(0, -1), -1);
    EXPECT_EQ(GetCellBaseLevel(255, 255), 2);
}

} // namespace
