// The pillar columns and the understructure under elevated stations, placed
// and previewed.
#include "render/StationSupports.h"

#include "PlacementFixture.h"
#include "core/GameHooks.h"
#include "world/AffectedCells.h"
#include "world/StationTable.h"
#include "world/StructPlacement.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace {

// With the ground at 2 and the station at 5, a column fills the levels 2, 3 and 4: the ground
// level is included, the station's own is not. The bare counts of 3 in the tests below come from
// this difference, so changing either constant changes them too.
constexpr int kSupportsGround = 2;  // the flat terrain's level
constexpr int kSupportsLevel = 5;   // the station's
constexpr uint32_t kSupportsTint = 0xFF404000u;
constexpr int kSupportsPillarRow = 155;
constexpr int kSupportsUnderLowRow = 156;
constexpr int kSupportsUnderHighRow = 157;

struct SupportCell {
    int X, Y, Level;
    // The defaulted comparison also supplies the equality that comparing whole vectors of cells
    // needs.
    auto operator<=>(const SupportCell&) const = default;
};

class StationSupportsTest : public PlacementTest {
protected:
    // Kind and index are tested together because an index means something only within its kind:
    // the blocker cases below use index 0 for both a road and a station part.
    bool IsPart(int index, int x, int y, int level)
    {
        return At(level, x, y).Kind == kKindStation && At(level, x, y).Index == index;
    }
    // Copies the first MainCount entries in the order they were listed, so a comparison with an
    // expected vector also catches a wrong order or a cell listed twice.
    std::vector<SupportCell> AffectedCells() const
    {
        std::vector<SupportCell> cells;
        for (int k = 0; k < g_AffectedCells.MainCount; ++k)
            cells.push_back({g_AffectedCells.Main[k].X, g_AffectedCells.Main[k].Y, g_AffectedCells.Main[k].Level});
        return cells;
    }
    // The hook lambda in BlockRailAt captures nothing, so it reaches the blocked cells through
    // this static set. The set outlives a single test, which is why BlockRailAt empties it first.
    static std::set<std::tuple<int, int, int>>& BlockedCells()
    {
        static std::set<std::tuple<int, int, int>> cells;
        return cells;
    }
    void BlockRailAt(int x, int y, int level)
    {
        // A new call replaces the cell blocked before, so one cell at most is blocked at a time.
        // The hook itself stays installed afterwards; a test that goes on with unblocked cells
        // sets it back to nullptr.
        BlockedCells().clear();
        BlockedCells().insert({x, y, level});
        g_GameHooks.IsRailCellBlocked = [](CStructMap*, int cx, int cy, int lv, int withPillars) {
            // This runs on every query, so it also checks that the support code asks about rails
            // without counting pillars.
            EXPECT_EQ(withPillars, 0);
            return BlockedCells().count({cx, cy, lv}) != 0 ? 1 : 0;
        };
    }
};

// X and Y are the column's expected cell. Bit 0 of the corner picks the higher x and bit 1 the
// higher y. The long side spans 7 cells, 100 - 6 = 94 to 100, along x for directions 0 and 2 and
// along y for 1 and 3. Across it, three tracks cover 97 to 99 in directions 0 and 1, but 98 to 100
// in directions 2 and 3.
struct PillarCase {
    int Direction, Corner, X, Y;
};
// Station owner (100, 100), platform length 7, 3 tracks.
const PillarCase kPillarCases[] = {
    {0, 0, 94, 97},  {0, 1, 100, 97},  {0, 2, 94, 99},  {0, 3, 100, 99},
    {1, 0, 97, 94},  {1, 1, 99, 94},   {1, 2, 97, 100}, {1, 3, 99, 100},
    {2, 0, 94, 98},  {2, 1, 100, 98},  {2, 2, 94, 100}, {2, 3, 100, 100},
    {3, 0, 98, 94},  {3, 1, 100, 94},  {3, 2, 98, 100}, {3, 3, 100, 100},
    {0, 9, 100, 99}, // another corner counts as corner 3
};

TEST_F(StationSupportsTest, PillarColumnsStandUnderTheCornersOfTheTrackArea)
{
    for (const PillarCase& c : kPillarCases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << " corner " << c.Corner);
        // The length comes after the coordinates here, whereas BuildStationUnderstructure takes it
        // before them. Both parameters are plain integers, so a swap would still compile.
        BuildStationPillars(kStationSupportPlace, c.Corner, 100, 100, 7, 3, kSupportsLevel, c.Direction, 0);
        for (int lv = kSupportsGround; lv < kSupportsLevel; ++lv) {
            EXPECT_TRUE(IsPart(kStationPillar, c.X, c.Y, lv)) << lv;
            EXPECT_EQ(At(lv, c.X, c.Y).Direction, c.Direction) << lv;
        }
        // The loop above finds the three expected cells; this total shows that nothing else was
        // placed.
        EXPECT_EQ(CountOccupiedCells(), kSupportsLevel - kSupportsGround);
        // All cases share one grid, and a column left standing would spoil the next count or, as a
        // station part, stop a later column on the same cell.
        for (int lv = kSupportsGround; lv < kSupportsLevel; ++lv)
            RemoveStructure(Grid.get(), c.X, c.Y, lv, 0);
    }
}

TEST_F(StationSupportsTest, PillarPreviewListsTheCellsAndDrawsTintedGhosts)
{
    SetEyeAtCell(100, 99);
    for (const PillarCase& c : kPillarCases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << " corner " << c.Corner);
        // Only the cell list is emptied between cases. The draw items pile up over the whole loop,
        // which the check after it relies on.
        ClearAffectedCells();
        BuildStationPillars(kStationSupportPreview, c.Corner, 100, 100, 7, 3, kSupportsLevel, c.Direction,
                            kSupportsTint);
        const std::vector<SupportCell> expected = {{c.X, c.Y, 2}, {c.X, c.Y, 3}, {c.X, c.Y, 4}};
        EXPECT_EQ(AffectedCells(), expected);
    }
    EXPECT_EQ(CountOccupiedCells(), 0); // the preview changes nothing
    const auto items = Items(0);
    ASSERT_EQ(items.size(), 3u * std::size(kPillarCases));
    for (size_t k = 0; k < items.size(); ++k) {
        // Each case adds three ghosts from the bottom up, so k / 3 is the case and k % 3 the
        // height above the ground. Item 7, for example, belongs to case 2 and stands on level 2 +
        // 1 = 3.
        const PillarCase& c = kPillarCases[k / 3];
        const tagMODEL* item = items[k];
        EXPECT_EQ(Decode(item->Model).Row, kSupportsPillarRow);
        EXPECT_FALSE(Decode(item->Model).Low); // near the eye
        EXPECT_EQ(item->Tint, kSupportsTint);
        // The variant is the ground level for all three ghosts of a column; it does not follow the
        // ghost's own level.
        EXPECT_EQ(item->Variant, kSupportsGround);
        EXPECT_EQ(item->Flags, 0u);
        EXPECT_EQ(item->LightOnMinute, 0);
        EXPECT_EQ(item->LightColor, 0u);
        EXPECT_EQ(item->Opacity, 1.0f);
        EXPECT_EQ(ItemCellX(item), c.X);
        EXPECT_EQ(ItemCellY(item), c.Y);
        EXPECT_EQ(ItemLevel(item), kSupportsGround + static_cast<int>(k % 3));
        // Element 5 is the matrix's second diagonal entry, the scale along y, so a ghost is 2.5
        // percent larger than its model in that direction.
        EXPECT_NEAR(item->World[1 * 4 + 1], 1.025f, 1e-5f);
    }
}

TEST_F(StationSupportsTest, APillarGhostFarFromTheEyeTakesTheLowModel)
{
    SetEyeAtCell(0, 0);
    BuildStationPillars(kStationSupportPreview, 3, 100, 100, 7, 3, kSupportsLevel, 0, kSupportsTint);
    ASSERT_EQ(Items(0).size(), 3u);
    EXPECT_TRUE(Decode(Items(0)[0]->Model).Low);
    // Forcing full detail overrides the distance. The second call appends to the first call's
    // items, so index 5 is the last ghost drawn with the switch on.
    g_ForceFullDetail = 1;
    BuildStationPillars(kStationSupportPreview, 3, 100, 100, 7, 3, kSupportsLevel, 0, kSupportsTint);
    ASSERT_EQ(Items(0).size(), 6u);
    EXPECT_FALSE(Decode(Items(0)[5]->Model).Low);
}

TEST_F(StationSupportsTest, AColumnThatMeetsStationTrackRoadOrBlockedRailGetsNothing)
{
    // Column (100, 99): corner 3 of direction 0.
    struct Blocker {
        int Kind, Index, Level;
        // When set, the cell is blocked through the rail hook and Kind and Index go unused;
        // otherwise a structure is placed in the grid.
        bool Rail;
    };
    // The blockers sit on levels 2, 3 and 4, the bottom, middle and top of the column. Wherever
    // the obstacle is, the whole column must be dropped, so all its levels have to be checked
    // before the first one is placed or drawn.
    const Blocker blockers[] = {
        {kKindRoad, 0, 3, false}, {kKindTrack, 32, 4, false}, {kKindStation, 0, 2, false}, {0, 0, 3, true}};
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(testing::Message() << "kind " << b.Kind << " level " << b.Level);
        if (b.Rail)
            BlockRailAt(100, 99, b.Level);
        else
            PlaceOwner(b.Level, 100, 99, b.Kind, b.Index, 0);
        // A placed blocker is itself counted as occupied, so the test compares with this figure
        // and not with zero.
        const int before = CountOccupiedCells();
        for (int mode : {kStationSupportPlace, kStationSupportPreview}) {
            ClearAffectedCells();
            BuildStationPillars(mode, 3, 100, 100, 7, 3, kSupportsLevel, 0, kSupportsTint);
            EXPECT_EQ(g_AffectedCells.MainCount, 0);
        }
        EXPECT_EQ(CountOccupiedCells(), before); // no partial column
        EXPECT_TRUE(Items(0).empty());
        if (!b.Rail)
            At(b.Level, 100, 99) = kEmptyStructCell;
        // Both kinds of blocker are undone here, so that the next case meets only its own.
        g_GameHooks.IsRailCellBlocked = nullptr;
    }
    // A blocked cell above the station's level is not in the column.
    BlockRailAt(100, 99, kSupportsLevel);
    BuildStationPillars(kStationSupportPlace, 3, 100, 100, 7, 3, kSupportsLevel, 0, 0);
    EXPECT_EQ(CountOccupiedCells(), 3);
}

TEST_F(StationSupportsTest, NoSupportsAtTheTerrainLevelOrOffTheMap)
{
    // With the station's level equal to the ground's, the range of levels from ground to station
    // is empty, for the pillars and the understructure alike.
    BuildStationPillars(kStationSupportPlace, 3, 100, 100, 7, 3, kSupportsGround, 0, 0);
    BuildStationUnderstructure(kStationSupportPlace, 7, 100, 100, 3, kSupportsGround, 0, 0);
    // Corner 0 of direction 0 at x0 = 3 lies at x = -3; the understructure of
    // direction 3 with 3 tracks at y0 = 1 starts at y = -1.
    BuildStationPillars(kStationSupportPlace, 0, 3, 100, 7, 3, kSupportsLevel, 0, 0);
    BuildStationPillars(kStationSupportPreview, 0, 3, 100, 7, 3, kSupportsLevel, 0, kSupportsTint);
    BuildStationUnderstructure(kStationSupportPlace, 5, 100, 1, 3, kSupportsLevel, 3, 0);
    BuildStationUnderstructure(kStationSupportPreview, 5, 100, 1, 3, kSupportsLevel, 3, kSupportsTint);
    // The second cell of direction 0's understructure lies off the map.
    BuildStationUnderstructure(kStationSupportPlace, 5, 2, 100, 3, kSupportsLevel, 0, 0);
    // The last call starts at x = 2 - 5 / 2 = 0, which is on the map, and continues at x = -1,
    // which is not. Nothing at all may be placed, so one bad cell is enough to refuse both.
    EXPECT_EQ(CountOccupiedCells(), 0);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
    EXPECT_TRUE(Items(0).empty());
}

// X1 and Y1 are the first cell, and the step leads to the second. Along the platform, directions 0
// and 3 go back length / 2 cells and directions 1 and 2 one fewer: length 5 gives 98 or 99. Across
// it, directions 0 and 1 stay on the owner's line, while 2 and 3 go back by the track count, 100 -
// 3 = 97.
struct UnderCase {
    int Direction, Length, X1, Y1, StepX, StepY;
};
// Station owner (100, 100) with 3 tracks.
const UnderCase kUnderCases[] = {
    {0, 5, 98, 100, -1, 0}, {0, 7, 97, 100, -1, 0}, {1, 5, 100, 99, 0, -1}, {1, 7, 100, 98, 0, -1},
    {2, 5, 99, 97, -1, 0},  {2, 7, 98, 97, -1, 0},  {3, 5, 97, 98, 0, -1},  {3, 7, 97, 97, 0, -1},
};

TEST_F(StationSupportsTest, UnderstructureStandsUnderTheStationsEndTurnedAQuarter)
{
    for (const UnderCase& c : kUnderCases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << " length " << c.Length);
        BuildStationUnderstructure(kStationSupportPlace, c.Length, 100, 100, 3, kSupportsLevel, c.Direction, 0);
        for (int lv = kSupportsGround; lv < kSupportsLevel; ++lv) {
            const StructCell& owner = At(lv, c.X1, c.Y1);
            EXPECT_EQ(owner.Kind, kKindStation) << lv;
            EXPECT_EQ(owner.Index, lv == kSupportsGround ? kStationUnderstructureLow : kStationUnderstructureHigh);
            // The mask wraps the quarter turn, so direction 3 gives 0.
            EXPECT_EQ(owner.Direction, (c.Direction + 1) & 3);
            // Its second cell points back at it.
            EXPECT_EQ(GetCellKind(lv, c.X1 + c.StepX, Grid.get(), c.Y1 + c.StepY), kKindStation) << lv;
        }
        EXPECT_EQ(CountOccupiedCells(), 2 * (kSupportsLevel - kSupportsGround));
        for (int lv = kSupportsGround; lv < kSupportsLevel; ++lv)
            RemoveStructure(Grid.get(), c.X1, c.Y1, lv, 0);
        // Removing a part by its owner cell must clear its second cell too. The test stops here if
        // it did not, since leftovers would falsify the cases that follow.
        ASSERT_EQ(CountOccupiedCells(), 0);
    }
}

TEST_F(StationSupportsTest, UnderstructurePreviewChecksAndListsTheViewTurnedLayout)
{
    SetEyeAtCell(100, 100);
    // View rotation 0: the preview lists both cells of the layout and draws
    // the ghost on the first with the low part at the ground.
    for (const UnderCase& c : kUnderCases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << " length " << c.Length);
        ClearAffectedCells();
        BuildStationUnderstructure(kStationSupportPreview, c.Length, 100, 100, 3, kSupportsLevel, c.Direction,
                                   kSupportsTint);
        // The order matters: level by level from the ground, with the first cell before the second
        // on each level.
        std::vector<SupportCell> expected;
        for (int lv = kSupportsGround; lv < kSupportsLevel; ++lv) {
            expected.push_back({c.X1, c.Y1, lv});
            expected.push_back({c.X1 + c.StepX, c.Y1 + c.StepY, lv});
        }
        EXPECT_EQ(AffectedCells(), expected);
    }
    const auto items = Items(0);
    // A part covers two cells but is drawn once, so a case lists six cells and adds only three
    // ghosts.
    ASSERT_EQ(items.size(), 3u * std::size(kUnderCases));
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(Decode(items[k]->Model).Row, k % 3 == 0 ? kSupportsUnderLowRow : kSupportsUnderHighRow) << k;
        EXPECT_EQ(items[k]->Tint, kSupportsTint);
        EXPECT_EQ(items[k]->Variant, kSupportsGround);
    }

    // View rotation 1 turns direction 0's check and listing to direction 3's
    // layout: the second listed cell steps along y from the first.
    Iso.ViewRotation = 1;
    ClearAffectedCells();
    BuildStationUnderstructure(kStationSupportPreview, 5, 100, 100, 3, kSupportsLevel, 0, kSupportsTint);
    // The layout is turned by (direction - view rotation) & 3, here (0 - 1) & 3 = 3. Only the step
    // is taken from the turned direction; the first listed cell remains the placed layout's (98,
    // 100).
    EXPECT_EQ(AffectedCells(), (std::vector<SupportCell>{
                                   {98, 100, 2}, {98, 99, 2}, {98, 100, 3}, {98, 99, 3}, {98, 100, 4}, {98, 99, 4}}));
    // A road under the view-turned layout (direction 3's cells (97, 98) and
    // (97, 97)) stops the preview, though the placed layout is free.
    PlaceOwner(3, 97, 97, kKindRoad, 0, 0);
    // Emptying the list makes the zero below prove that the stopped preview listed nothing. The
    // cells checked for obstacles differ from those listed: the road at (97, 97) is in neither
    // listed cell.
    ClearAffectedCells();
    const size_t before = Items(0).size();
    BuildStationUnderstructure(kStationSupportPreview, 5, 100, 100, 3, kSupportsLevel, 0, kSupportsTint);
    EXPECT_EQ(g_AffectedCells.MainCount, 0);
    EXPECT_EQ(Items(0).size(), before);
}

TEST_F(StationSupportsTest, UnderstructurePreviewAtTheMapEdgeListsNoCellOffTheMap)
{
    // Direction 2 under view rotation 1 (checked as direction 1) with the
    // station's far track line on row 0: the placed layout's first cell is
    // on row 0, and the view-turned step would list row -1.
    Iso.ViewRotation = 1;
    BuildStationUnderstructure(kStationSupportPreview, 5, 100, 2, 2, kSupportsLevel, 2, kSupportsTint);
    // The placed first cell is (100 - 1, 2 - 2) = (99, 0), and the turned step (0, -1) leads off
    // the map. The check passes because direction 1's own cells, (100, 1) and (100, 0), are on it.
    // The off-map cell is skipped without losing the ghost.
    EXPECT_EQ(AffectedCells(), (std::vector<SupportCell>{{99, 0, 2}, {99, 0, 3}, {99, 0, 4}}));
    EXPECT_EQ(Items(0).size(), 3u);
    // Direction 2 under view rotation 3 (checked as direction 3) the same,
    // with three tracks.
    Iso.ViewRotation = 3;
    ClearAffectedCells();
    // Direction 3's layout starts at y = 3 - 2 = 1 and ends on row 0, so the check passes. With
    // the earlier y of 2 it would end on row -1 and the preview would be refused.
    BuildStationUnderstructure(kStationSupportPreview, 5, 100, 3, 3, kSupportsLevel, 2, kSupportsTint);
    EXPECT_EQ(AffectedCells(), (std::vector<SupportCell>{{99, 0, 2}, {99, 0, 3}, {99, 0, 4}}));
    EXPECT_EQ(Items(0).size(), 6u);
}

TEST_F(StationSupportsTest, UnderstructureStopsAtTrackOrRoadAndBuildsOnAStationPart)
{
    // Direction 0, length 5: cells (98, 100) and (97, 100).
    PlaceOwner(3, 97, 100, kKindTrack, 32, 0);
    BuildStationUnderstructure(kStationSupportPlace, 5, 100, 100, 3, kSupportsLevel, 0, 0);
    // The one occupied cell is the track itself. It lies under the second cell only, which is
    // enough to stop the part on all levels.
    EXPECT_EQ(CountOccupiedCells(), 1);
    At(3, 97, 100) = kEmptyStructCell;
    BlockRailAt(98, 100, 4);
    BuildStationUnderstructure(kStationSupportPlace, 5, 100, 100, 3, kSupportsLevel, 0, 0);
    EXPECT_EQ(CountOccupiedCells(), 0);
    g_GameHooks.IsRailCellBlocked = nullptr;

    // A pillar of another station on level 3 of the column: the
    // understructure fills only the level above it.
    PlaceStructure(Grid.get(), kKindStation, kStationPillar, 0, 97, 100, 3);
    BuildStationUnderstructure(kStationSupportPlace, 5, 100, 100, 3, kSupportsLevel, 0, 0);
    EXPECT_TRUE(IsPart(kStationPillar, 97, 100, 3));
    // The high part is expected although it is the lowest one built, because the low part belongs
    // to the ground level alone. Unlike a pillar column, the understructure is not refused when it
    // meets a station part.
    EXPECT_TRUE(IsPart(kStationUnderstructureHigh, 98, 100, 4));
    EXPECT_EQ(At(2, 98, 100).Kind, kKindEmpty);
    EXPECT_EQ(At(3, 98, 100).Kind, kKindEmpty);
}

TEST_F(StationSupportsTest, ABuiltStationGetsItsPillarsAndUnderstructure)
{
    struct Case {
        int Tracks, Direction, Pillars;
    };
    // One track: the two ends of its track line; three: both lines' ends.
    for (const Case& c : {Case{1, 0, 2}, Case{3, 1, 4}, Case{2, 2, 4}, Case{1, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.Tracks << " tracks, direction " << c.Direction);
        ASSERT_EQ(Stations->BuildStation(0, kStationElevated, c.Tracks, 7, c.Direction, 120, 120, kSupportsLevel), 1);
        Stations->BuildStationSupports(c.Tracks, 7, c.Direction, 120, 120, kSupportsLevel);
        int pillars = 0, under = 0;
        // The scan ends below the station's level, so the station's own cells are not counted as
        // supports.
        for (int lv = 0; lv < kSupportsLevel; ++lv)
            for (int y = 100; y <= 130; ++y)
                for (int x = 100; x <= 130; ++x) {
                    pillars += IsPart(kStationPillar, x, y, lv) ? 1 : 0;
                    under += At(lv, x, y).Kind == kKindStation && (At(lv, x, y).Index == kStationUnderstructureLow ||
                                                                   At(lv, x, y).Index == kStationUnderstructureHigh)
                                 ? 1
                                 : 0;
                }
        EXPECT_EQ(pillars, c.Pillars * (kSupportsLevel - kSupportsGround));
        // Each part covers two cells, but only its owner cell carries the index counted above, so
        // the sum is one per level: 3, not 6.
        EXPECT_EQ(under, kSupportsLevel - kSupportsGround);
        // The station table takes them away again with the station.
        Stations->RemoveElevatedStationSupports(120, 120, kSupportsLevel);
        RemoveStructure(Grid.get(), 120, 120, kSupportsLevel, 1);
        // An empty grid is also what the next case needs, since it builds on the same owner cell.
        EXPECT_EQ(CountOccupiedCells(), 0);
    }
}

} // namespace
