/*
 * Checks the square tables of whole numbers that are added to, or taken from, a 256 x 256 grid
 * around a chosen cell. The first tests read the tables alone, against hand-written rows and then
 * against a distance formula. The later ones lay them on an empty grid and compare single cells,
 * or the grid's total, with what the tables hold. Nothing passes from test to test, as each makes
 * its own grids and only reads the tables.
 */
#include "sim/DevelopStamps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The three smallest stamps, row by row.
const std::vector<std::vector<int>> kStampRows0 = {{0, 1, 0}, {1, 2, 1}, {0, 1, 0}};
const std::vector<std::vector<int>> kStampRows1 = {
    {0, 1, 1, 1, 0}, {1, 2, 2, 2, 1}, {1, 2, 3, 2, 1}, {1, 2, 2, 2, 1}, {0, 1, 1, 1, 0}};
const std::vector<std::vector<int>> kStampRows2 = {
    {0, 0, 0, 1, 1, 1, 0, 0, 0}, {0, 1, 2, 2, 2, 2, 2, 1, 0}, {0, 2, 3, 3, 3, 3, 3, 2, 0},
    {1, 2, 3, 4, 4, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 4, 4, 3, 2, 1},
    {0, 2, 3, 3, 3, 3, 3, 2, 0}, {0, 1, 2, 2, 2, 2, 2, 1, 0}, {0, 0, 0, 1, 1, 1, 0, 0, 0}};

// Cells are signed because lifting a stamp that was never laid goes below 0.
std::vector<int32_t> EmptyGrid() { return std::vector<int32_t>(kDevelopStampGridSide * kDevelopStampGridSide, 0); }

int32_t At(const std::vector<int32_t>& grid, int x, int y) { return grid[static_cast<size_t>(y * 256 + x)]; }

int64_t Sum(const std::vector<int32_t>& grid)
{
    int64_t s = 0;
    for (int32_t v : grid)
        s += v;
    return s;
}

// Total of stamp k, which is what a grid gains when nothing is clipped: stamp 1 gives 3 + 8 + 9 +
// 8 + 3 = 31.
int64_t StampSum(int k)
{
    int64_t s = 0;
    for (int j = 0; j < g_DevelopStamps[k].Size; ++j)
        for (int i = 0; i < g_DevelopStamps[k].Size; ++i)
            s += GetDevelopStampByte(k, i, j);
    return s;
}

} // namespace

TEST(DevelopStamps, SmallestStampsByteForByte)
{
    const std::vector<std::vector<int>>* tables[] = {&kStampRows0, &kStampRows1, &kStampRows2};
    for (int k = 0; k < 3; ++k) {
        const auto& rows = *tables[k];
        // Has to be fatal, as the loops below index `rows` by the stamp's own size.
        ASSERT_EQ(g_DevelopStamps[k].Size, static_cast<int>(rows.size())) << k;
        for (int j = 0; j < g_DevelopStamps[k].Size; ++j)
            for (int i = 0; i < g_DevelopStamps[k].Size; ++i)
                EXPECT_EQ(GetDevelopStampByte(k, i, j), rows[j][i]) << "stamp " << k << " (" << i << ", " << j << ")";
    }
}

TEST(DevelopStamps, SizesRadiiAndCentres)
{
    for (int k = 0; k < kDevelopStampCount; ++k) {
        // Stamp 0 is the exception to 2k, which would give it radius 0. The last, 16, has radius
        // 32 and so 33 at its centre.
        const int r = k == 0 ? 1 : 2 * k;
        EXPECT_EQ(g_DevelopStamps[k].Radius, r) << k;
        EXPECT_EQ(g_DevelopStamps[k].Size, 2 * r + 1) << k;
        EXPECT_EQ(GetDevelopStampByte(k, r, r), r + 1) << k;
    }
    EXPECT_EQ(g_DevelopStamps[16].Size, 65);
}

// Every byte of every stamp (the tuned three included) follows the cone:
// r + 1 - floor(d) for d < r + 0.4, else 0; and the cones are symmetric.
TEST(DevelopStamps, ConeRule)
{
    for (int k = 0; k < kDevelopStampCount; ++k) {
        const int r = g_DevelopStamps[k].Radius;
        for (int j = 0; j < g_DevelopStamps[k].Size; ++j) {
            for (int i = 0; i < g_DevelopStamps[k].Size; ++i) {
                const double d = std::hypot(i - r, j - r);
                // On stamp 1 (r = 2) byte (1, 0) lies sqrt(5) = 2.24 from the centre, within 2.4,
                // and holds 3 - 2 = 1; byte (0, 0), at 2.83, holds 0.
                const int expected = d < r + 0.4 ? r + 1 - static_cast<int>(std::floor(d)) : 0;
                ASSERT_EQ(GetDevelopStampByte(k, i, j), expected) << "stamp " << k << " (" << i << ", " << j << ")";
                ASSERT_EQ(GetDevelopStampByte(k, i, j), GetDevelopStampByte(k, j, i));
            }
        }
        // The corners are always outside, the ends of the axes inside.
        EXPECT_EQ(GetDevelopStampByte(k, 0, 0), 0) << k;
        // Here d is exactly r, which leaves r + 1 - r = 1.
        EXPECT_EQ(GetDevelopStampByte(k, 0, r), 1) << k;
    }
}

TEST(DevelopStamps, LaidAroundTheCellAndLiftedExactly)
{
    std::vector<int32_t> grid = EmptyGrid();
    AddStamp(1, grid.data(), 100, 50);
    EXPECT_EQ(At(grid, 100, 50), 3);
    EXPECT_EQ(At(grid, 98, 48), 0);  // corner of the 5 x 5 stamp
    EXPECT_EQ(At(grid, 99, 48), 1);  // byte (1, 0)
    EXPECT_EQ(At(grid, 102, 50), 1); // byte (4, 2)
    EXPECT_EQ(At(grid, 103, 50), 0);
    // The total catches anything written outside the few cells sampled above.
    EXPECT_EQ(Sum(grid), StampSum(1));
    AddStamp(1, grid.data(), 100, 50);
    EXPECT_EQ(At(grid, 100, 50), 6);
    SubtractStamp(1, grid.data(), 100, 50);
    SubtractStamp(1, grid.data(), 100, 50);
    EXPECT_EQ(grid, EmptyGrid());
    // Subtraction has no floor at 0, so lifting from an empty grid leaves the stamp's negative.
    SubtractStamp(0, grid.data(), 10, 10);
    EXPECT_EQ(At(grid, 10, 10), -2);
    EXPECT_EQ(At(grid, 11, 10), -1);
}

// Cells off the map are skipped: at a corner only the quarter on the map is
// laid, and nothing wraps to the other side of a row.
TEST(DevelopStamps, EdgesClipWithoutWrapping)
{
    // The last two centres are off the map, yet radius 4 still reaches it: from x = -3 the stamp
    // covers columns 0 and 1, from 258 columns 254 and 255.
    const struct {
        int X, Y;
    } kCorners[] = {{0, 0}, {255, 0}, {0, 255}, {255, 255}, {-3, 100}, {258, 100}};
    for (const auto& c : kCorners) {
        std::vector<int32_t> grid = EmptyGrid();
        AddStamp(2, grid.data(), c.X, c.Y);
        int64_t expected = 0;
        for (int j = 0; j < 9; ++j)
            for (int i = 0; i < 9; ++i) {
                const int x = c.X - 4 + i, y = c.Y - 4 + j;
                if (x >= 0 && y >= 0 && x < 256 && y < 256)
                    expected += GetDevelopStampByte(2, i, j);
            }
        EXPECT_EQ(Sum(grid), expected) << c.X << ", " << c.Y;
        if (c.X == 0 && c.Y == 0) {
            // Unclipped, cell (-1, 1) would become index 256 - 1 = 255, which is cell (255, 0).
            EXPECT_EQ(At(grid, 255, 0), 0);
        }
    }
    // Far off the map: nothing.
    std::vector<int32_t> grid = EmptyGrid();
    // Even radius 32 falls short: -40 + 32 = -8, and 400 - 32 = 368.
    AddStamp(16, grid.data(), -40, -40);
    AddStamp(16, grid.data(), 400, 10);
    EXPECT_EQ(grid, EmptyGrid());
}

TEST(DevelopStamps, UnknownStampNumbersDoNothing)
{
    std::vector<int32_t> grid = EmptyGrid();
    // Valid numbers run from 0 to 16. 255 is how the develop table marks a record without a stamp,
    // so laying it must leave the grid alone.
    for (int k : {-1, 17, 255}) {
        AddStamp(k, grid.data(), 128, 128);
        SubtractStamp(k, grid.data(), 128, 128);
    }
    EXPECT_EQ(grid, EmptyGrid());
    EXPECT_EQ(GetDevelopStampByte(17, 0, 0), 0);
    // Stamp 0 is 3 wide, so column 3 is one past its edge and reads as 0.
    EXPECT_EQ(GetDevelopStampByte(0, 3, 0), 0);
}
