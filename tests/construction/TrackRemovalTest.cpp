// Track removal: whole multi-cell pieces from any cell, point schedules
// given back, stacked parts one by one, the track at the rail tool's cursor
// with its piers and never under a train, the station pillar and
// understructure columns; the train on the picked track cell.

#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "world/CursorInfo.h"
#include "construction/RailToolReset.h"
#include "world/StationTable.h"
#include "construction/ToolCursorFixture.h"
#include "world/TrackOccupancy.h"
#include "construction/TrackRemoval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The three cells of curve 8 with its head at (50, 50): ids 8, 9, 10.
struct TrackRemovalCell {
    int X;
    int Y;
    int Part;
};
constexpr TrackRemovalCell kTrackRemovalCurve[] = {{50, 50, 8}, {51, 50, 9}, {51, 49, 10}};
// Point 67 with its head at (80, 80): ids 67..70; 69 is its join cell.
constexpr TrackRemovalCell kTrackRemovalPoint[] = {{80, 80, 67}, {80, 81, 68}, {79, 81, 69}, {81, 80, 70}};
constexpr int kTrackRemovalLevel = 3;

class TrackRemovalTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Trains = g_pTrainOperation;
        m_Pool = g_pDiagramRecords;
        m_TrackCell = g_SelectedTrackCell;
        m_Selected = g_SelectedTrain;
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();
    }
    void TearDown() override
    {
        g_SelectedTrain = m_Selected;
        g_SelectedTrackCell = m_TrackCell;
        g_pDiagramRecords = m_Pool;
        g_pTrainOperation = m_Trains;
        ToolCursorTest::TearDown();
    }

    StructCell& At(int level, int x, int y) { return World.Grid->Cell(level, x, y); }
    void Track(int level, int x, int y, int part, int second = kNoTrackPart, int third = kNoTrackPart)
    {
        World.PlaceOwner(level, x, y, kKindTrack, part, 0);
        At(level, x, y).SecondPart = static_cast<uint8_t>(second);
        At(level, x, y).ThirdPart = static_cast<uint8_t>(third);
        UpdateColumnLevelRange(World.Grid.get(), x, y);
    }
    template <size_t N>
    void Lay(const TrackRemovalCell (&cells)[N], int level = kTrackRemovalLevel)
    {
        for (const TrackRemovalCell& c : cells)
            Track(level, c.X, c.Y, c.Part);
    }
    // Train i in use and placed with one car whose end points lie in cell
    // (x, y, level).
    void CarIn(int i, int x, int y, int level)
    {
        Trains->slotType[i] = 7;
        Trains->typeId[i] = 7;
        Trains->placed[i] = 1;
        Trains->formation[i] = 1;
        TrainCar& car = Trains->Car(i, 0);
        for (float* end : {car.endA, car.endB}) {
            end[0] = x * 32.0f + 16.0f;
            end[1] = y * 32.0f + 16.0f;
            end[2] = level * 32.0f + 1.0f;
        }
    }
    // The rail tool's cursor at (x, y) on `level`.
    void CursorAt(int x, int y, int level)
    {
        PointAt(x, y);
        Rail().LevelSetting = level;
    }
    bool Empty(int level, int x, int y) { return IsEmptyStructCell(At(level, x, y)); }

    std::unique_ptr<CTrainOperation> Trains;
    std::unique_ptr<DiagramRecord[]> Pool;

private:
    CTrainOperation* m_Trains = nullptr;
    DiagramRecord* m_Pool = nullptr;
    SelectedTrackCell m_TrackCell{};
    int32_t m_Selected = 0;
};

TEST_F(TrackRemovalTest, ACurveIsOccupiedAndFoundFromEachOfItsCells)
{
    Lay(kTrackRemovalCurve);
    for (const TrackRemovalCell& standing : kTrackRemovalCurve) {
        SCOPED_TRACE(standing.Part);
        // A mark on one cell, then a car there with the mark clear.
        At(kTrackRemovalLevel, standing.X, standing.Y).State = 6;
        for (const TrackRemovalCell& asked : kTrackRemovalCurve) {
            EXPECT_EQ(IsTrackCellOccupied(World.Grid.get(), asked.X, asked.Y, kTrackRemovalLevel, 0), 1);
            g_SelectedTrackCell = {asked.X, asked.Y, kTrackRemovalLevel, 0};
            EXPECT_EQ(FindTrainOnSelectedTrack(), 5);
        }
        At(kTrackRemovalLevel, standing.X, standing.Y).State = 0;
        CarIn(12, standing.X, standing.Y, kTrackRemovalLevel);
        for (const TrackRemovalCell& asked : kTrackRemovalCurve) {
            EXPECT_EQ(IsTrackCellOccupied(World.Grid.get(), asked.X, asked.Y, kTrackRemovalLevel, 0), 0);
            EXPECT_EQ(IsTrackCellOccupied(World.Grid.get(), asked.X, asked.Y, kTrackRemovalLevel, 1), 1);
            g_SelectedTrackCell = {asked.X, asked.Y, kTrackRemovalLevel, 0};
            EXPECT_EQ(FindTrainOnSelectedTrack(), 12);
        }
        Trains->placed[12] = 0;
    }
}

TEST_F(TrackRemovalTest, NoTrainOnTheSelectedTrackCell)
{
    Lay(kTrackRemovalCurve);
    // A train on the next cell beyond the curve does not count.
    Track(kTrackRemovalLevel, 52, 49, 32);
    At(kTrackRemovalLevel, 52, 49).State = 3;
    g_SelectedTrackCell = {50, 50, kTrackRemovalLevel, 0};
    EXPECT_EQ(FindTrainOnSelectedTrack(), -1);
    // A building is no track, even under a mark; off the map is nothing.
    World.PlaceOwner(kTrackRemovalLevel, 60, 60, 24, 0, 0);
    At(kTrackRemovalLevel, 60, 60).State = 3;
    g_SelectedTrackCell = {60, 60, kTrackRemovalLevel, 0};
    EXPECT_EQ(FindTrainOnSelectedTrack(), -1);
    g_SelectedTrackCell = {-1, 60, kTrackRemovalLevel, 0};
    EXPECT_EQ(FindTrainOnSelectedTrack(), -1);
    g_SelectedTrackCell = {60, 60, 16, 0};
    EXPECT_EQ(FindTrainOnSelectedTrack(), -1);
}

TEST_F(TrackRemovalTest, ASingleCellPartReportsItsCarBeforeItsMark)
{
    // Slope part 1 is no multi-cell piece id: the cell's own mark, replaced
    // by a car found in the cell.
    Track(kTrackRemovalLevel, 40, 40, 1);
    At(kTrackRemovalLevel, 40, 40).State = 8;
    g_SelectedTrackCell = {40, 40, kTrackRemovalLevel, 0};
    EXPECT_EQ(FindTrainOnSelectedTrack(), 7);
    CarIn(20, 40, 40, kTrackRemovalLevel);
    EXPECT_EQ(FindTrainOnSelectedTrack(), 20);
}

TEST_F(TrackRemovalTest, AMultiCellPieceGoesWholeFromAnyOfItsCells)
{
    for (const TrackRemovalCell& asked : kTrackRemovalCurve) {
        SCOPED_TRACE(asked.Part);
        Lay(kTrackRemovalCurve);
        // A straight beside the curve stays.
        Track(kTrackRemovalLevel, 52, 50, 32);
        EXPECT_EQ(RemoveTrackPieceAt(-1, World.Grid.get(), asked.X, asked.Y, kTrackRemovalLevel), 1);
        for (const TrackRemovalCell& c : kTrackRemovalCurve) {
            EXPECT_TRUE(Empty(kTrackRemovalLevel, c.X, c.Y));
            EXPECT_EQ(World.Grid->Range(c.X, c.Y).Highest, kEmptyColumnLevel);
        }
        EXPECT_EQ(At(kTrackRemovalLevel, 52, 50).Index, 32);
    }
}

TEST_F(TrackRemovalTest, StackedPartsAreRemovedOneByOne)
{
    // Three shared parts in one cell; the third (byte 7) counts like the
    // others.
    Track(kTrackRemovalLevel, 30, 30, 34, 36, 32);
    EXPECT_EQ(RemoveTrackPieceAt(32, World.Grid.get(), 30, 30, kTrackRemovalLevel), 1);
    EXPECT_EQ(At(kTrackRemovalLevel, 30, 30).Index, 34);
    EXPECT_EQ(At(kTrackRemovalLevel, 30, 30).SecondPart, 36);
    EXPECT_EQ(At(kTrackRemovalLevel, 30, 30).ThirdPart, kNoTrackPart);
    EXPECT_EQ(RemoveTrackPieceAt(-1, World.Grid.get(), 30, 30, kTrackRemovalLevel), 1);
    EXPECT_EQ(At(kTrackRemovalLevel, 30, 30).Index, 36);
    EXPECT_EQ(At(kTrackRemovalLevel, 30, 30).SecondPart, kNoTrackPart);
}

TEST_F(TrackRemovalTest, NothingButTrackIsRemoved)
{
    World.PlaceOwner(2, 70, 70, 24, 0, 0);
    struct Case {
        int X, Y, Level;
    };
    const Case cases[] = {{70, 70, 2}, {71, 70, 2}, {-1, 70, 2}, {256, 70, 2}, {70, -1, 2}, {70, 70, -1}, {70, 70, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << "," << c.Y << "," << c.Level);
        EXPECT_EQ(RemoveTrackPieceAt(-1, World.Grid.get(), c.X, c.Y, c.Level), 0);
    }
    EXPECT_EQ(At(2, 70, 70).Kind, 24);
    EXPECT_EQ(RemoveTrackPieceAt(-1, nullptr, 70, 70, 2), 0);
}

TEST_F(TrackRemovalTest, ARemovedPointReleasesItsSchedules)
{
    Lay(kTrackRemovalPoint);
    // The join cell's schedule, and a schedule of another point kept in the
    // same cell, and one of another cell.
    ASSERT_EQ(AllocDiagram(79, 81, kTrackRemovalLevel, 69), 1);
    ASSERT_EQ(AllocDiagram(79, 81, kTrackRemovalLevel, 94), 1);
    ASSERT_EQ(AllocDiagram(10, 10, kTrackRemovalLevel, 69), 1);
    Trains->pointTrainMasks[0] = 0xFFull;
    const int freeBefore = CountFreeDiagrams();

    ASSERT_EQ(RemoveTrackPieceAt(-1, World.Grid.get(), 81, 80, kTrackRemovalLevel), 1);
    for (const TrackRemovalCell& c : kTrackRemovalPoint)
        EXPECT_TRUE(Empty(kTrackRemovalLevel, c.X, c.Y));
    EXPECT_EQ(CountFreeDiagrams(), freeBefore + 1);
    const DiagramRecord* kept = GetDiagramRecord(79, 81, kTrackRemovalLevel, 0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->PieceKind, 94);
    EXPECT_NE(GetDiagramRecord(10, 10, kTrackRemovalLevel, 0), nullptr);
    // The trains lose the released point's schedule mask.
    EXPECT_EQ(Trains->pointTrainMasks[0], 0u);
}

TEST_F(TrackRemovalTest, RemovalAtTheCursorTakesThePiersAboveAndBelow)
{
    // Track at level 5 over a pier (foot 120 at 2, shafts 63 at 3 and 4),
    // a pier shaft above it at 6 and 7, then a building at 8 that stays;
    // below the foot a station pillar that stays.
    const int x = 100;
    const int y = 100;
    World.PlaceOwner(1, x, y, kKindStation, kStationPillar, 0);
    World.PlaceOwner(2, x, y, kKindTrack, 120, 0);
    World.PlaceOwner(3, x, y, kKindTrack, 63, 0);
    World.PlaceOwner(4, x, y, kKindTrack, 63, 0);
    Track(5, x, y, 32);
    World.PlaceOwner(6, x, y, kKindTrack, 3, 0);
    World.PlaceOwner(7, x, y, kKindTrack, 63, 0);
    World.PlaceOwner(8, x, y, 24, 0, 0);
    World.PlaceOwner(9, x, y, kKindTrack, 63, 0);
    CursorAt(x, y, 5);

    EXPECT_EQ(RemoveTrackAtCursor(0), 0);
    EXPECT_EQ(At(5, x, y).Index, 32);
    EXPECT_EQ(Rail().CursorLevel, 5);

    EXPECT_EQ(RemoveTrackAtCursor(1), 1);
    for (int lv = 2; lv <= 7; ++lv)
        EXPECT_TRUE(Empty(lv, x, y)) << lv;
    EXPECT_EQ(At(1, x, y).Index, kStationPillar);
    EXPECT_EQ(At(8, x, y).Kind, 24);
    EXPECT_EQ(At(9, x, y).Index, 63);
    // Nothing left to remove.
    EXPECT_EQ(RemoveTrackAtCursor(1), 0);
}

TEST_F(TrackRemovalTest, RemovalAtTheCursorTakesEveryStackedPart)
{
    Track(4, 90, 90, 34, 36, 32);
    CursorAt(90, 90, 4);
    EXPECT_EQ(RemoveTrackAtCursor(1), 1);
    EXPECT_TRUE(Empty(4, 90, 90));
}

TEST_F(TrackRemovalTest, RemovalUnderATrainRemovesNothing)
{
    // The train stands on the far cell of the curve; the cursor is on its
    // head.
    Lay(kTrackRemovalCurve);
    CursorAt(50, 50, kTrackRemovalLevel);
    At(kTrackRemovalLevel, 51, 49).State = 1;
    EXPECT_EQ(RemoveTrackAtCursor(1), 0);
    for (const TrackRemovalCell& c : kTrackRemovalCurve)
        EXPECT_EQ(At(kTrackRemovalLevel, c.X, c.Y).Index, c.Part);

    // A car without a mark counts too.
    At(kTrackRemovalLevel, 51, 49).State = 0;
    CarIn(4, 51, 50, kTrackRemovalLevel);
    EXPECT_EQ(RemoveTrackAtCursor(1), 0);
    EXPECT_EQ(At(kTrackRemovalLevel, 50, 50).Index, 8);

    Trains->placed[4] = 0;
    EXPECT_EQ(RemoveTrackAtCursor(1), 1);
    for (const TrackRemovalCell& c : kTrackRemovalCurve)
        EXPECT_TRUE(Empty(kTrackRemovalLevel, c.X, c.Y));
}

struct TrackRemovalColumnCase {
    const char* Name;
    std::vector<int> Parts; // station part index per level 0.., -1 empty, 24 a building
    int CursorLevel;
    bool Understructure;
    int Removed;
    std::vector<int> Left; // levels that keep their cell
};

TEST_F(TrackRemovalTest, StationColumnsEndAtTheFirstOtherCell)
{
    const TrackRemovalColumnCase cases[] = {
        {"pillars below and above", {-1, 19, 19, 19, 19, -1}, 3, false, 4, {}},
        {"a building between pillars ends the column", {19, 24, 19, 19, 19, 19}, 4, false, 4, {0, 1}},
        {"a gap above ends the upward run", {-1, 19, 19, -1, 19}, 2, false, 2, {4}},
        {"understructure parts, not pillars", {17, 18, 18, 19}, 2, true, 3, {3}},
        {"pillars stay for the understructure", {19, 19, 17, 18}, 3, true, 2, {0, 1}},
        {"cursor above the column's top", {19, 19}, 3, false, 0, {0, 1}},
        {"cursor on level 0", {19, 19, 19}, 0, false, 3, {}},
    };
    for (const TrackRemovalColumnCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int x = 120;
        const int y = 60;
        for (int lv = 0; lv < kStructLevels; ++lv)
            At(lv, x, y) = kEmptyStructCell;
        for (int lv = 0; lv < static_cast<int>(c.Parts.size()); ++lv) {
            if (c.Parts[lv] == 24)
                World.PlaceOwner(lv, x, y, 24, 0, 0);
            else if (c.Parts[lv] >= 0)
                World.PlaceOwner(lv, x, y, kKindStation, c.Parts[lv], 0);
        }
        g_BuildTool.CursorX = x;
        g_BuildTool.CursorY = y;
        g_BuildTool.CursorLevel = c.CursorLevel;
        const int removed = c.Understructure ? RemoveElevatedStationColumn() : RemoveStationPillarColumn();
        EXPECT_EQ(removed, c.Removed);
        for (int lv = 0; lv < static_cast<int>(c.Parts.size()); ++lv) {
            const bool kept = std::find(c.Left.begin(), c.Left.end(), lv) != c.Left.end();
            if (c.Parts[lv] >= 0) {
                EXPECT_EQ(!Empty(lv, x, y), kept) << "level " << lv;
            }
        }
    }
    g_BuildTool.CursorX = -1;
    EXPECT_EQ(RemoveStationPillarColumn(), 0);
}

} // namespace
