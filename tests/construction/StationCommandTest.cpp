// The station construction command: the tool-cursor gate, the level rule of
// each station kind, the preview record, the support columns (far line
// first, skipped whole when something stands in them), a new station or an
// extension, and the preview mode after a build.

#include "render/ConstructionPreviews.h"
#include "world/AffectedCells.h"
#include "construction/StationCommand.h"
#include "world/StationTable.h"
#include "construction/ToolCursorFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kStationCommandGround = 2; // the fixture's flat terrain

struct StationCommandColumn {
    int X;
    int Y;
};

class StationCommandTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Length = g_BuildPreviewPlatformLength;
        SetToolCursorFlag(1);
        ClearAffectedCells();
        ClearSecondAffectedCells();
    }
    void TearDown() override
    {
        ClearAffectedCells();
        ClearSecondAffectedCells();
        g_BuildPreviewPlatformLength = m_Length;
        ToolCursorTest::TearDown();
    }

    int Evaluate(int kind, int tracks, int length, int direction, int go, int x = 100, int y = 100)
    {
        PointAt(x, y);
        return EvaluateStationPlacement(kind, tracks, length, direction, go);
    }
    StructCell& At(int level, int x, int y) { return World.Grid->Cell(level, x, y); }
    bool IsPillar(int level, int x, int y)
    {
        return At(level, x, y).Kind == kKindStation && At(level, x, y).Index == kStationPillar;
    }
    // Whether the main affected-cell list names (x, y, level).
    static bool Listed(int x, int y, int level)
    {
        for (int i = 0; i < g_AffectedCells.MainCount; ++i) {
            const AffectedCellEntry& e = g_AffectedCells.Main[i];
            if (e.X == x && e.Y == y && e.Level == level)
                return true;
        }
        return false;
    }
    // The levels of column (x, y) holding a pillar.
    std::vector<int> PillarLevels(int x, int y)
    {
        std::vector<int> levels;
        for (int lv = 0; lv < kStructLevels; ++lv)
            if (IsPillar(lv, x, y))
                levels.push_back(lv);
        return levels;
    }

private:
    int32_t m_Length = 0;
};

TEST_F(StationCommandTest, AHiddenToolCursorChangesNothing)
{
    SetToolCursorFlag(0);
    g_BuildPreview = {kBuildPreviewNone, 1, 2, 3, 1, 5, 0, 0, 1};
    Rail().PieceDirection = 2;
    EXPECT_EQ(Evaluate(kStationElevated, 1, 5, 0, 1), 0);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewNone);
    EXPECT_EQ(g_BuildPreview.X, 1);
    EXPECT_EQ(Rail().PieceDirection, 2);
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount);
}

TEST_F(StationCommandTest, EachKindHasItsLevelRule)
{
    struct Case {
        int Kind;
        int Setting;
        int Refused;
    };
    const Case cases[] = {
        {kStationGround, kStationCommandGround, 0},      {kStationGround, kStationCommandGround + 1, 1},
        {kStationGround, kStationCommandGround - 1, 1},  {kStationRailYard, kStationCommandGround, 0},
        {kStationRailYard, kStationCommandGround + 2, 1}, {kStationElevated, kStationCommandGround, 0},
        {kStationElevated, kStationCommandGround + 3, 0}, {kStationElevated, kStationCommandGround - 1, 1},
        {kStationUnderground, kStationCommandGround, 1},  {kStationUnderground, kStationCommandGround + 1, 1},
        {kStationUnderground, kStationCommandGround - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.Kind << " at " << c.Setting);
        g_BuildLevelSetting = c.Setting;
        EXPECT_EQ(Evaluate(c.Kind, 2, 7, 1, 0), 0);
        EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewStation);
        EXPECT_EQ(g_BuildPreview.State, c.Refused);
        EXPECT_EQ(g_BuildPreview.X, 100);
        EXPECT_EQ(g_BuildPreview.Y, 100);
        EXPECT_EQ(g_BuildPreview.Level, c.Setting);
        EXPECT_EQ(g_BuildPreview.Direction, 1);
        EXPECT_EQ(g_BuildPreview.Kind, kKindStation);
        EXPECT_EQ(g_BuildPreview.Index, 1);
        EXPECT_EQ(g_BuildPreview.StationKind, c.Kind);
        EXPECT_EQ(g_BuildPreviewPlatformLength, 7);
        EXPECT_EQ(Rail().PieceDirection, 1);
        EXPECT_EQ(Rail().CursorLevel, c.Setting);
    }
    // A refused station is never built.
    g_BuildLevelSetting = kStationCommandGround + 1;
    EXPECT_EQ(Evaluate(kStationGround, 1, 5, 0, 1), 0);
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount);
}

TEST_F(StationCommandTest, ALevelSettingOf16BuildsAtLevel15)
{
    g_BuildLevelSetting = 16;
    EXPECT_EQ(Evaluate(kStationElevated, 1, 5, 0, 0), 0);
    EXPECT_EQ(g_BuildPreview.Level, 15);
    EXPECT_EQ(Rail().CursorLevel, 15);
}

TEST_F(StationCommandTest, ValuesOutsideAStationAreRefused)
{
    struct Case {
        int Tracks, Length, Direction;
    };
    const Case cases[] = {{0, 5, 0}, {6, 5, 0}, {2, 6, 0}, {2, 4, 0}, {2, 5, 4}, {2, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Tracks << " " << c.Length << " " << c.Direction);
        EXPECT_EQ(Evaluate(kStationGround, c.Tracks, c.Length, c.Direction, 1), 0);
        EXPECT_EQ(g_BuildPreview.State, 1);
    }
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount);
}

TEST_F(StationCommandTest, AnElevatedStationGetsItsPillarColumns)
{
    // Three tracks facing direction 0 at (100, 100) on level 5: the far
    // line's ends (96, 97), (100, 97) and the near line's (96, 99),
    // (100, 99), each with pillars from the terrain up to level 4.
    g_BuildLevelSetting = 5;
    // Something on a column between the station and the terrain: that
    // column gets no pillar at all.
    World.PlaceOwner(3, 100, 97, kKindRoad, 0, 0);
    ASSERT_EQ(Evaluate(kStationElevated, 3, 5, 0, 1), 1);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewNone);
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount - 1);
    const StationRecord* record = World.Stations->FindStationAt(100, 100, 5);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Kind, kStationElevated);
    EXPECT_EQ(record->TrackCount, 3);
    EXPECT_EQ(record->PlatformLength, 5);

    const std::vector<int> column = {2, 3, 4};
    EXPECT_EQ(PillarLevels(96, 97), column);
    EXPECT_EQ(PillarLevels(96, 99), column);
    EXPECT_EQ(PillarLevels(100, 99), column);
    EXPECT_TRUE(PillarLevels(100, 97).empty());
    EXPECT_EQ(At(3, 100, 97).Kind, kKindRoad);
    // The platform line gets none.
    EXPECT_TRUE(PillarLevels(96, 100).empty());
    EXPECT_TRUE(PillarLevels(100, 100).empty());

    // The next call previews again.
    EXPECT_EQ(Evaluate(kStationElevated, 3, 5, 0, 0, 150, 150), 0);
    EXPECT_EQ(g_BuildPreview.Mode, kBuildPreviewStation);
}

TEST_F(StationCommandTest, ThePreviewListsTheColumnsOfTheTrackLines)
{
    struct Case {
        int Tracks;
        int Direction;
        std::vector<StationCommandColumn> Columns;
    };
    // Owner (100, 100), platform length 5.
    const Case cases[] = {
        {1, 0, {{96, 99}, {100, 99}}},
        {1, 1, {{99, 96}, {99, 100}}},
        {1, 2, {{96, 100}, {100, 100}}},
        {1, 3, {{100, 96}, {100, 100}}},
        {3, 0, {{96, 97}, {100, 97}, {96, 99}, {100, 99}}},
        {3, 1, {{97, 96}, {97, 100}, {99, 96}, {99, 100}}},
        {3, 2, {{96, 100}, {100, 100}, {96, 98}, {100, 98}}},
        {3, 3, {{100, 96}, {100, 100}, {98, 96}, {98, 100}}},
    };
    g_BuildLevelSetting = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Tracks << " tracks, direction " << c.Direction);
        ClearAffectedCells();
        EXPECT_EQ(Evaluate(kStationElevated, c.Tracks, 5, c.Direction, 0), 0);
        ASSERT_EQ(g_BuildPreview.State, 0);
        for (const StationCommandColumn& col : c.Columns) {
            EXPECT_TRUE(Listed(col.X, col.Y, 2)) << col.X << "," << col.Y;
            EXPECT_TRUE(Listed(col.X, col.Y, 3)) << col.X << "," << col.Y;
            EXPECT_FALSE(Listed(col.X, col.Y, 4)) << col.X << "," << col.Y;
        }
        // Between the ground and the station only these columns and the two
        // cells of the understructure are listed.
        int between = 0;
        for (int i = 0; i < g_AffectedCells.MainCount; ++i)
            if (g_AffectedCells.Main[i].Level == 3)
                ++between;
        EXPECT_LE(between, static_cast<int>(c.Columns.size()) + 2);
        EXPECT_GE(between, static_cast<int>(c.Columns.size()));
        // The preview builds nothing.
        EXPECT_TRUE(PillarLevels(c.Columns[0].X, c.Columns[0].Y).empty());
    }
}

TEST_F(StationCommandTest, ARefusedPreviewListsNoPillar)
{
    // A ground station above the ground is refused by the level rule.
    g_BuildLevelSetting = 5;
    EXPECT_EQ(Evaluate(kStationGround, 3, 5, 0, 0), 0);
    EXPECT_EQ(g_BuildPreview.State, 1);
    // The placement check lists the bare ground under the footprint; no
    // pillar level above the ground is listed.
    EXPECT_GT(g_AffectedCells.MainCount, 0);
    for (int i = 0; i < g_AffectedCells.MainCount; ++i) {
        EXPECT_NE(g_AffectedCells.Main[i].Level, 3);
        EXPECT_NE(g_AffectedCells.Main[i].Level, 4);
    }
}

TEST_F(StationCommandTest, AnExtensionRebuildsTheStationItMeets)
{
    g_BuildLevelSetting = kStationCommandGround;
    ASSERT_EQ(Evaluate(kStationGround, 1, 5, 0, 1), 1);
    ASSERT_EQ(World.Stations->GetFreeStationCount(), kStationCount - 1);
    const StationRecord* first = World.Stations->FindStationAt(100, 100, kStationCommandGround);
    ASSERT_NE(first, nullptr);
    const int index = World.Stations->GetStationIndex(first);

    // Two tracks along the same platform: the same record, rebuilt.
    ASSERT_EQ(Evaluate(kStationGround, 2, 5, 0, 1), 1);
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount - 1);
    const StationRecord* rebuilt = World.Stations->FindStationAt(100, 100, kStationCommandGround);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(World.Stations->GetStationIndex(rebuilt), index);
    EXPECT_EQ(rebuilt->TrackCount, 2);

    // A station elsewhere is a new one.
    ASSERT_EQ(Evaluate(kStationGround, 1, 5, 0, 1, 150, 150), 1);
    EXPECT_EQ(World.Stations->GetFreeStationCount(), kStationCount - 2);
}

} // namespace
