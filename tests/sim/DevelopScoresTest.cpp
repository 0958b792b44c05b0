#include "sim/DevelopScores.h"
#include "support/DevelopFixture.h"

#include <gtest/gtest.h>

TEST(DevelopScores, Closeness)
{
    const struct {
        int Dx, Dy, Expected;
    } kCases[] = {
        {0, 0, 33}, {1, 0, 32}, {1, 1, 32}, {3, 4, 28}, {-3, -4, 28}, {5, 5, 26}, // sqrt(50) = 7.07
        {23, 23, 1},  {0, 32, 1}, {0, 33, 0}, {24, 24, 0}, {40, 0, 0},              // never below 0
        {-200, 200, 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CalcCloseness(100 + c.Dx, 100 + c.Dy, 100, 100), c.Expected) << c.Dx << ", " << c.Dy;
}

TEST_F(DevelopWorldTest, AttractivenessFromAccessClosenessAndRoad)
{
    const int sx = 100, sy = 100;
    const struct {
        int Access, Dx, Expected;
    } kCases[] = {
        {0, 0, 16},      // 0 + 33 / 2
        {0, 5, 14},      // closeness 28
        {99, 0, 9 + 16}, // trunc(sqrt(99)) = 9
        {100, 0, 10 + 16},
        {1089, 0, 33 + 16},
        {5000, 0, 33 + 16}, // the access part is capped at 33
        {400, 40, 20},      // out of reach: closeness 0
    };
    for (const auto& c : kCases) {
        Dev().AccessGrid[CDevelopManager::GridIndex(sx + c.Dx, sy)] = c.Access;
        EXPECT_EQ(CalcAttractiveness(sx + c.Dx, sy, sx, sy), c.Expected) << c.Access << " at " << c.Dx;
        Dev().AccessGrid[CDevelopManager::GridIndex(sx + c.Dx, sy)] = 0;
    }
    // A through road beside the cell adds 6.
    for (int x = 60; x <= 66; ++x)
        Put(kKindRoad, 0, x, 61);
    EXPECT_EQ(CalcAttractiveness(63, 60, 63, 60), 16 + 6);
    EXPECT_EQ(CalcAttractiveness(63, 58, 63, 58), 16);
}

// The grade test: 1 and 2 weigh A against the cell's own variant, 3..6 A
// against the variant noted for the attempt.
TEST_F(DevelopWorldTest, GradeTest)
{
    const struct {
        int Grade, A, NotedV, CellV;
        bool Passes;
    } kCases[] = {
        {0, 0, 15, 15, true},
        {1, 5, 0, 0, false},  // 25 is not above 30
        {1, 6, 0, 2, true},   // 36 - 30 = 6 > 4
        {1, 6, 0, 3, false},  // 6 > 9 fails
        {1, 6, 15, 0, true},  // the noted variant plays no part
        {2, 15, 0, 0, false}, // 225
        {2, 16, 0, 2, true},  // 256 - 250 = 6 > 4
        {2, 16, 0, 3, false},
        {2, -16, 0, 2, true}, // squared
        {3, 19, 0, 15, true}, // 19 - 0 - 18 = 1; the cell's variant plays no part
        {3, 18, 0, 0, false},
        {3, 25, 7, 0, false},
        {3, 25, 6, 0, true},
        {4, 24, 0, 0, true},
        {4, 23, 0, 0, false},
        {5, 29, 0, 0, true},
        {5, 30, 2, 0, false},
        {6, 33, 0, 0, true},
        {6, 40, 8, 0, false},
        {7, 100, 0, 0, false},
        {-1, 100, 0, 0, false},
    };
    for (const auto& c : kCases) {
        Dev().Attractiveness = c.A;
        Dev().TerrainVariant = c.NotedV;
        SetVariant(50, 50, c.CellV);
        EXPECT_EQ(CheckGrade(c.Grade, 50, 50), c.Passes)
            << "grade " << c.Grade << " A " << c.A << " V " << c.NotedV << " v " << c.CellV;
    }
}

// target = A x 240 (w + 1) / 55 + 2v + S / 10, never negative; A = 16 at
// the station's own cell without roads.
TEST_F(DevelopWorldTest, TargetLevel)
{
    const struct {
        int Kind, Index, Variant, Influence, Expected;
    } kCases[] = {
        {11, 0, 0, 0, 139},          // w 1: 16 x 480 / 55 = 139.6
        {11, 0, 3, 25, 139 + 6 + 2}, // + 2v + S / 10
        {11, 0, 0, -15, 138},        // -15 / 10 truncates to -1
        {11, 0, 0, -2000, 0},        // negative becomes 0
        {20, 0, 0, 0, 628},          // w 8: 16 x 2160 / 55
        {36, 0, 0, 0, 768},          // w 10: 16 x 2640 / 55
        {44, 0, 4, 30, 8 + 3},       // w 0: only 2v + S / 10
        {13, 1, 15, 0, 488 + 30},    // w 6: 16 x 1680 / 55 = 488.7
    };
    for (const auto& c : kCases) {
        SetVariant(80, 80, c.Variant);
        Dev().FrontInfluence()[CDevelopManager::GridIndex(80, 80)] = c.Influence;
        EXPECT_EQ(CalcTargetLevel(c.Kind, c.Index, 80, 80, 80, 80), c.Expected) << c.Kind << "/" << c.Index;
    }
}
