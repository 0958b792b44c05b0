/*
 * Checks a flat table of development records, 32 for each of 46 kinds, against values written out
 * by hand. One test compares whole rows through GetDevelopRecord, the next takes the costs of four
 * kinds and the upper limits on weight and grade, and the last tests how kind and index become a
 * position. The table is only read, so the tests don't depend on their order. A position outside
 * it gives zeros rather than a failure, so cost, weight and stamp can't tell such a record from an
 * unlisted row.
 */
#include "sim/DevelopTable.h"

#include <gtest/gtest.h>

namespace {

// One expected record. The entries below fill it by position, so the order of the members matters:
// {18, 1, 112, 4, 6, 2, 8, 0, {2, 3, 0, 1}} is kind 18, index 1, with cost 112, grade 4, weight 6,
// stamp 2, flags 8, no road anywhere, and then the four sides.
struct DevelopRowCase {
    int Kind, Index;
    int Cost, Grade, Weight, Stamp, Flags, Anywhere;
    int Sides[4];
};

// 255 rather than 0, because 0 is a real value in both uses: stamp 0 exists, and the side lists
// hold 0 to 3.
constexpr int N = 255; // no stamp / no road needed

// A row of every table line, the ranges at both ends and every
// per-index exception.
const DevelopRowCase kDevelopRows[] = {
    {0, 0, 0, 0, 0, N, 128, 0, {N, N, N, N}},
    {1, 0, 0, 0, 1, 0, 128, 0, {N, N, N, N}},
    {1, 7, 0, 0, 1, 0, 128, 0, {N, N, N, N}},
    {2, 8, 0, 0, 1, 0, 128, 0, {N, N, N, N}},
    {3, 14, 0, 0, 1, 0, 128, 0, {N, N, N, N}},
    {4, 2, 1, 1, 1, 0, 128, 0, {N, N, N, N}},
    {4, 3, 2, 1, 1, 0, 128, 0, {N, N, N, N}},
    {5, 9, 0, 0, 10, N, 128, 0, {N, N, N, N}},
    {6, 2, 0, 0, 10, 1, 128, 0, {N, N, N, N}},
    {7, 5, 0, 0, 10, 2, 128, 0, {N, N, N, N}},
    {8, 0, 0, 0, 10, 2, 128, 0, {N, N, N, N}},
    {9, 3, 0, 0, 10, 2, 128, 0, {N, N, N, N}},
    {10, 1, 225, 0, 10, N, 128, 0, {N, N, N, N}},
    {11, 2, 30, 2, 1, 1, 64, 0, {N, N, N, N}},
    {11, 5, 12, 2, 1, 1, 64, 0, {N, N, N, N}},
    {12, 1, 5, 2, 2, 1, 16, 0, {N, N, N, N}},
    {13, 1, 259, 0, 6, 1, 64, 0, {0, 1, 2, 3}},
    {13, 2, 82, 0, 4, 1, 64, 0, {0, 1, 2, 3}},
    {14, 0, 4, 2, 3, 1, 16, 0, {N, N, N, N}},
    {15, 3, 251, 4, 6, 2, 28, 0, {0, 1, 2, 3}},
    {16, 1, 64, 3, 6, 2, 24, 0, {0, 1, 2, 3}},
    {17, 6, 105, 3, 5, 2, 12, 0, {0, 1, 2, 3}},
    {17, 11, 83, 3, 5, 2, 12, 0, {0, 1, 2, 3}},
    {18, 0, 101, 4, 6, 2, 8, 0, {0, 1, 2, 3}},
    {18, 1, 112, 4, 6, 2, 8, 0, {2, 3, 0, 1}},
    {18, 3, 130, 4, 6, 2, 8, 1, {N, N, N, N}},
    {19, 11, 445, 5, 7, 3, 8, 1, {N, N, N, N}},
    {20, 0, 1218, 6, 8, 4, 8, 1, {0, 1, 0, 1}},
    {20, 4, 1890, 6, 8, 4, 8, 1, {N, N, N, N}},
    {20, 8, 2430, 6, 8, 4, 8, 1, {0, 3, 0, 3}},
    {20, 11, 3121, 6, 8, 4, 8, 1, {0, 1, 0, 1}},
    {21, 1, 150, 0, 4, 3, 12, 1, {0, 1, 2, 3}},
    {22, 0, 211, 3, 6, 3, 12, 1, {1, 2, 3, 0}},
    {23, 1, 859, 3, 5, 3, 60, 0, {0, 1, 2, 3}},
    {23, 2, 2325, 5, 7, 4, 60, 0, {0, 1, 2, 3}},
    {23, 3, 1892, 4, 6, 3, 60, 0, {0, 1, 2, 3}},
    {23, 4, 450, 0, 4, 2, 12, 0, {0, 1, 2, 3}},
    {24, 0, 80, 3, 4, 4, 16, 0, {1, 2, 3, 0}},
    {24, 1, 40, 3, 3, 3, 16, 1, {N, N, N, N}},
    {24, 2, 340, 4, 5, 4, 48, 0, {0, 1, 2, 3}},
    {25, 0, 7000, 6, 8, 5, 60, 1, {N, N, N, N}},
    {25, 1, 5000, 5, 7, 4, 60, 0, {0, 1, 2, 3}},
    {26, 0, 800, 3, 8, 4, 48, 0, {0, 1, 2, 3}},
    {27, 0, 232, 0, 8, 5, 16, 0, {N, N, N, N}},
    {28, 0, 120, 0, 10, 5, 2, 0, {N, N, N, N}},
    {29, 0, 8000, 4, 8, 3, 32, 0, {0, 1, 2, 3}},
    {30, 1, 169, 0, 8, 4, 32, 0, {N, N, N, N}},
    {31, 0, 110, 4, 8, 3, 16, 0, {N, N, N, N}},
    {31, 1, 120, 3, 7, 3, 16, 0, {N, N, N, N}},
    {32, 0, 88, 0, 9, 4, 16, 0, {N, N, N, N}},
    {33, 2, 5000, 3, 5, 2, 32, 0, {0, 1, 2, 3}},
    {34, 0, 2000, 0, 10, 6, 12, 0, {N, N, N, N}},
    {34, 7, 0, 0, 10, N, 128, 0, {N, N, N, N}},
    {35, 0, 650, 4, 6, 3, 28, 0, {0, 1, 0, 1}},
    {35, 1, 100, 3, 6, 4, 28, 0, {0, 1, 2, 3}},
    {35, 2, 580, 5, 7, 5, 28, 0, {0, 1, 0, 1}},
    {35, 3, 1270, 4, 6, 4, 28, 0, {0, 1, 2, 3}},
    {35, 4, 1540, 4, 6, 3, 32, 0, {0, 1, 2, 3}},
    {36, 2, 200, 0, 10, 2, 2, 0, {N, N, N, N}},
    {36, 3, 0, 0, 10, 1, 2, 0, {N, N, N, N}},
    {36, 11, 0, 0, 10, 1, 2, 0, {N, N, N, N}},
    {37, 0, 40, 0, 7, 0, 48, 0, {N, N, N, N}},
    {37, 1, 180, 0, 8, 0, 48, 1, {N, N, N, N}},
    {38, 1, 600, 0, 10, 0, 4, 0, {N, N, N, N}},
    {39, 0, 500, 0, 7, 0, 32, 0, {N, N, N, N}},
    {40, 15, 0, 0, 10, 0, 2, 0, {N, N, N, N}},
    {41, 0, 0, 0, 10, 0, 128, 0, {N, N, N, N}},
    {41, 3, 1000, 0, 10, 6, 44, 0, {N, N, N, N}},
    {41, 4, 100, 3, 8, 3, 14, 0, {2, 3, 0, 1}},
    {42, 1, 0, 0, 10, N, 128, 0, {N, N, N, N}},
    {43, 0, 0, 0, 10, N, 128, 0, {N, N, N, N}},
    // Rows the table does not list are all zero (and so lay stamp 0).
    {1, 8, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    {11, 6, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    {37, 2, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    {43, 1, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    {44, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    {45, 31, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
};

} // namespace

TEST(DevelopTable, RowsAsListed)
{
    for (const DevelopRowCase& c : kDevelopRows) {
        const DevelopRecord& r = GetDevelopRecord(c.Kind, c.Index);
        // Compares addresses, not contents, so a wrong position fails even where two rows are
        // equal, as 1/0 and 1/7 are. For 18/3 the position is 18 x 32 + 3 = 579.
        EXPECT_EQ(&r, &g_DevelopTable[static_cast<size_t>(c.Kind * 32 + c.Index)]);
        EXPECT_EQ(r.Cost, c.Cost) << c.Kind << "/" << c.Index;
        EXPECT_EQ(r.Grade, c.Grade) << c.Kind << "/" << c.Index;
        EXPECT_EQ(r.Weight, c.Weight) << c.Kind << "/" << c.Index;
        EXPECT_EQ(r.Stamp, c.Stamp) << c.Kind << "/" << c.Index;
        EXPECT_EQ(r.Flags, c.Flags) << c.Kind << "/" << c.Index;
        // This field and the sides vary independently: 21/1 sets both, 18/3 only this one, 18/0
        // only the sides and 11/2 neither.
        EXPECT_EQ(r.RoadAnywhere, c.Anywhere) << c.Kind << "/" << c.Index;
        // The order of the sides counts: 18/0 has 0, 1, 2, 3 where 18/1 has 2, 3, 0, 1.
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(r.RoadSide[d], c.Sides[d]) << c.Kind << "/" << c.Index << " side " << d;
    }
}

// Covers each index of kinds 17, 19, 20 and 11, 42 costs in all, where the rows above only sample
// them. The place in each array is the record's index, and since costs don't simply rise with it,
// the numbers must not be sorted.
TEST(DevelopTable, EveryCostListedOnce)
{
    const int kLowRise[] = {55, 64, 71, 75, 83, 85, 105, 92, 55, 64, 75, 83};
    const int kHighRise[] = {213, 249, 265, 256, 290, 321, 312, 385, 425, 332, 405, 445};
    const int kTowers[] = {1218, 1524, 1850, 1635, 1890, 2127, 1795, 2083, 2430, 2162, 2513, 3121};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(GetDevelopRecord(17, i).Cost, kLowRise[i]) << i;
        EXPECT_EQ(GetDevelopRecord(19, i).Cost, kHighRise[i]) << i;
        EXPECT_EQ(GetDevelopRecord(20, i).Cost, kTowers[i]) << i;
    }
    const int kHouses[] = {8, 18, 30, 12, 8, 12};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GetDevelopRecord(11, i).Cost, kHouses[i]) << i;
    // Weights never exceed 10, grades 6.
    for (const DevelopRecord& r : g_DevelopTable) {
        // The loop takes in unlisted rows too. The limits matter to the scores: weight 10 gives
        // the target level its largest factor, 240 x 11 / 55 = 48, and a grade of 7 fails
        // CheckGrade even with an attractiveness of 100.
        EXPECT_LE(r.Weight, 10);
        EXPECT_LE(r.Grade, 6);
    }
}

// The table is flat: an index past 31 reads on into the next kind's rows
// (track pieces 32 and 37 are the high-speed rows 0 and 5), and positions
// outside the table answer the zero record.
TEST(DevelopTable, FlatIndexingAndOutsidePositions)
{
    // 6 x 32 + 37 and 7 x 32 + 5 are both 229.
    EXPECT_EQ(&GetDevelopRecord(6, 37), &GetDevelopRecord(7, 5));
    // Position 224 is row 7/0, with stamp 2, where kind 6's own row 6/2 has stamp 1.
    EXPECT_EQ(GetDevelopRecord(6, 32).Stamp, 2);
    // 46/0 and 45/32 both give 1,472, one past the last record at 45 x 32 + 31 = 1,471. The
    // negative pairs fall before the start, at -32 and -1, and 255/255 gives 8,415.
    for (const auto& p : {std::pair{46, 0}, std::pair{45, 32}, std::pair{-1, 0}, std::pair{0, -1},
                          std::pair{255, 255}}) {
        // The lookup returns a reference, so it has to name some record even for these positions.
        const DevelopRecord& r = GetDevelopRecord(p.first, p.second);
        EXPECT_EQ(r.Cost, 0);
        EXPECT_EQ(r.Weight, 0);
        EXPECT_EQ(r.Stamp, 0);
    }
}
