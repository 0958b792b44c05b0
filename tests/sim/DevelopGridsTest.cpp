#include "sim/DevelopStamps.h"
#include "sim/DevelopTable.h"
#include "sim/DevelopTopStructure.h"
#include "support/DevelopFixture.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<int32_t> GridCopy(const int32_t* grid) { return std::vector<int32_t>(grid, grid + kDevelopMapCells); }

std::vector<int32_t> ZeroGrid() { return std::vector<int32_t>(kDevelopMapCells, 0); }

int64_t GridSum(const int32_t* grid)
{
    int64_t s = 0;
    for (int i = 0; i < kDevelopMapCells; ++i)
        s += grid[i];
    return s;
}

int64_t StampTotal(int k)
{
    int64_t s = 0;
    for (int j = 0; j < g_DevelopStamps[k].Size; ++j)
        for (int i = 0; i < g_DevelopStamps[k].Size; ++i)
            s += GetDevelopStampByte(k, i, j);
    return s;
}

} // namespace

TEST_F(DevelopWorldTest, TopStructureOfAColumn)
{
    EXPECT_EQ(GetTopStructure(10, 10), nullptr);
    Put(15, 2, 11, 11, 2, 2); // a 2 x 2 hotel, owner (11, 11)
    EXPECT_EQ(GetTopStructure(10, 10), &Ground(11, 11));
    EXPECT_EQ(GetTopStructure(11, 11), &Ground(11, 11));
    // A column with a house on the ground and track five levels up.
    Put(11, 0, 40, 40);
    Structures.PlaceOwner(7, 40, 40, kKindTrack, 32, 0);
    UpdateColumnLevelRange(&Grid(), 40, 40);
    ASSERT_NE(GetTopStructure(40, 40), nullptr);
    EXPECT_EQ(GetTopStructure(40, 40)->Kind, kKindTrack);
    EXPECT_EQ(GetTopStructure(-1, 0), nullptr);
    EXPECT_EQ(GetTopStructure(0, 256), nullptr);
}

// Each cell of a structure lays the structure's stamp around itself.
TEST_F(DevelopWorldTest, TwoByTwoBuildingStampsEachOfItsCells)
{
    Put(15, 0, 101, 101, 2, 2); // hotel, stamp 2
    Dev().RebuildInfluenceGrids();
    std::vector<int32_t> expected = ZeroGrid();
    for (int y = 100; y <= 101; ++y)
        for (int x = 100; x <= 101; ++x)
            AddStamp(2, expected.data(), x, y);
    EXPECT_EQ(GridCopy(Dev().FrontInfluence()), expected);
    // (100, 100): its own centre 5 plus three neighbours at distance 1 or 1.4: 4 each.
    EXPECT_EQ(Dev().GetInfluence(100, 100), 5 + 4 + 4 + 4);
    EXPECT_EQ(GridSum(Dev().FrontInfluence()), 4 * StampTotal(2));
    EXPECT_EQ(GridCopy(Dev().BackInfluence()), ZeroGrid());
    EXPECT_EQ(Dev().RebuildPosition, 0);
}

// Track, lines, airports, factories and industrial complexes lower the
// influence; the rest raise it; records without a stamp add nothing.
TEST_F(DevelopWorldTest, InfluenceSignAndStampByKind)
{
    const struct {
        int Kind, Index, Sign, Stamp;
    } kCases[] = {
        {kKindFactory, 0, -1, 2}, {kKindFactory, 5, -1, 1}, {kKindTrack, 0, -1, 1}, {kKindTrack, 37, -1, 2},
        {kKindHighSpeedLine, 0, -1, 2}, {kKindMaglevLine, 3, -1, 2}, {34, 0, -1, 6}, {41, 4, -1, 3},
        {1, 0, +1, 0}, {2, 3, +1, 0}, {4, 0, +1, 0}, {kKindRoad, 0, +1, 2}, {11, 0, +1, 1}, {41, 1, +1, 4},
        {23, 2, +1, 4}, {11, 9, +1, 0}, // an unlisted record lays stamp 0
        {kKindStation, 0, 0, 0}, {34, 1, 0, 0}, {42, 0, 0, 0}, {44, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        Put(c.Kind, c.Index, 128, 128);
        Dev().RebuildInfluenceGrids();
        const int64_t total = c.Sign == 0 ? 0 : c.Sign * StampTotal(c.Stamp);
        EXPECT_EQ(GridSum(Dev().FrontInfluence()), total) << c.Kind << "/" << c.Index;
        const int centre = c.Sign * (g_DevelopStamps[c.Stamp].Radius + 1);
        EXPECT_EQ(Dev().GetInfluence(128, 128), centre) << c.Kind << "/" << c.Index;
        Clear(128, 128);
    }
}

// The rolling rebuild fills the back buffer one column per step and flips
// after the 65,536th.
TEST_F(DevelopWorldTest, RollingRebuildFlipsAfterOneSweep)
{
    Put(11, 0, 0, 0);
    Put(kKindRoad, 0, 255, 255);
    const int front = Dev().InfluenceIndex;
    for (int i = 0; i < kDevelopMapCells - 1; ++i)
        Dev().RebuildInfluenceStep();
    EXPECT_EQ(Dev().InfluenceIndex, front);
    EXPECT_EQ(Dev().RebuildPosition, kDevelopMapCells - 1);
    EXPECT_EQ(GridSum(Dev().FrontInfluence()), 0);
    EXPECT_EQ(Dev().BackInfluence()[0], 3); // the house (stamp 1), laid at step 0
    Dev().RebuildInfluenceStep();
    EXPECT_EQ(Dev().InfluenceIndex, front ^ 1);
    EXPECT_EQ(Dev().RebuildPosition, 0);
    EXPECT_EQ(Dev().GetInfluence(0, 0), 3);
    EXPECT_EQ(Dev().GetInfluence(255, 255), 5); // the road, stamp 2
    EXPECT_EQ(GridCopy(Dev().BackInfluence()), ZeroGrid());

    // The full rebuild gives the same front buffer.
    const std::vector<int32_t> rolled = GridCopy(Dev().FrontInfluence());
    Dev().RebuildInfluenceGrids();
    EXPECT_EQ(GridCopy(Dev().FrontInfluence()), rolled);

    // A damaged position restarts the sweep instead of reading past the grid.
    Dev().RebuildPosition = -7;
    Dev().RebuildInfluenceStep();
    EXPECT_EQ(Dev().RebuildPosition, 1);
}

TEST_F(DevelopWorldTest, ClearBackInfluenceLeavesTheFront)
{
    Put(11, 0, 50, 50);
    Dev().RebuildInfluenceGrids();
    std::fill(Dev().BackInfluence(), Dev().BackInfluence() + kDevelopMapCells, 9);
    Dev().ClearBackInfluence();
    EXPECT_EQ(GridCopy(Dev().BackInfluence()), ZeroGrid());
    EXPECT_EQ(Dev().GetInfluence(50, 50), 3);
}

// A station's area is stamped at every cell of its rectangle; lifting it
// restores the grid exactly, also where the area leaves the map.
TEST_F(DevelopWorldTest, StationAreaLaidAndLifted)
{
    const struct {
        int Kind, Tracks, Direction, X, Y, Stamp;
    } kStations[] = {
        {kStationGround, 2, 0, 100, 100, 13},
        {kStationElevated, 1, 1, 3, 5, 16},
        {kStationUnderground, 3, 2, 254, 250, 10},
    };
    // Something laid before stays as it was.
    AddStamp(4, Dev().StationAreaGrid, 100, 100);
    const std::vector<int32_t> before = GridCopy(Dev().StationAreaGrid);
    for (const auto& s : kStations) {
        StationRecord& record = PutStation(0, s.Kind, s.Tracks, s.Direction, s.X, s.Y);
        Dev().AddStationArea(record, s.Stamp);
        int x0, y0, w, d, dir;
        GetStationAreaRect(record, &x0, &y0, &w, &d, &dir);
        std::vector<int32_t> expected = before;
        for (int y = y0; y < y0 + d; ++y)
            for (int x = x0; x < x0 + w; ++x)
                AddStamp(s.Stamp, expected.data(), x, y);
        EXPECT_EQ(GridCopy(Dev().StationAreaGrid), expected) << s.X << ", " << s.Y;
        EXPECT_GT(Dev().GetStationArea(s.X, s.Y), 0);
        Dev().RemoveStationArea(record, s.Stamp);
        EXPECT_EQ(GridCopy(Dev().StationAreaGrid), before) << s.X << ", " << s.Y;
    }
}
