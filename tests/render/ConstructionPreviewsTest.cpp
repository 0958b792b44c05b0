// The construction ghosts: the rail tool's chain, the build tool's
// structures and the station preview.
#include "render/ConstructionPreviews.h"

#include "PlacementFixture.h"
#include "core/GameHooks.h"
#include "math/MatrixMath.h"
#include "world/AffectedCells.h"
#include "world/StationTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kOk = 0xFF404000u;
constexpr uint32_t kRefused = 0xFF400000u;
constexpr int kStraightRow = 49;         // rail row of straight 32
constexpr int kElevatedStraightRow = 110; // 49 + 61
constexpr int kBridgeEndRow = 122;       // piece 4
constexpr int kPierFootRow = 129;        // piece 120
constexpr int kPierShaftRow = 130;       // piece 63

class ConstructionPreviewsTest : public PlacementTest {
protected:
    void SetUp() override
    {
        PlacementTest::SetUp();
        m_Preview = g_BuildPreview;
        m_Length = g_BuildPreviewPlatformLength;
        g_BuildPreview = {};
        g_BuildPreviewPlatformLength = 5;
        SetEyeAtCell(100, 100);
        Checks().clear();
    }
    void TearDown() override
    {
        g_BuildPreview = m_Preview;
        g_BuildPreviewPlatformLength = m_Length;
        PlacementTest::TearDown();
    }

    RailSegmentEntry& AddEntry(int x, int y, int level, int id, int height = 0, int direction = 0)
    {
        RailToolState& tool = Grid->RailTool;
        tool.State = 1;
        RailSegmentEntry& e = tool.Chain[tool.EntryCount++];
        e = {};
        e.X = static_cast<int16_t>(x);
        e.Y = static_cast<int16_t>(y);
        e.Level = static_cast<int16_t>(level);
        e.PieceId = static_cast<int16_t>(id);
        e.HeightAboveGround = static_cast<int16_t>(height);
        e.BuildStatus = 5;
        e.Direction = static_cast<uint8_t>(direction);
        e.Lay = 1;
        return e;
    }
    void SetPreview(int mode, int kind, int index, int x, int y, int level, int direction, int state,
                    int stationKind = 0)
    {
        g_BuildPreview = {mode, x, y, level, direction, kind, index, state, stationKind};
    }
    void RunAll()
    {
        SubmitTrackPreview();
        SubmitBuildPreview();
        SubmitStationPreview();
    }

    struct Check {
        int Id, Direction, X, Y, Level, Status;
    };
    static std::vector<Check>& Checks()
    {
        static std::vector<Check> checks;
        return checks;
    }
    // A placement check that records its calls and refuses piece ids 40.
    static void InstallRecordingCheck()
    {
        g_GameHooks.CheckTrackPiecePlacement = [](CStructMap*, int id, int direction, int x, int y, int level,
                                                  int status, int record) {
            EXPECT_EQ(record, 0);
            Checks().push_back({id, direction, x, y, level, status});
            return id == 40 ? 1 : status;
        };
    }

private:
    BuildPreviewRecord m_Preview{};
    int32_t m_Length = 5;
};

TEST_F(ConstructionPreviewsTest, NothingWithoutAnActiveTool)
{
    RunAll();
    EXPECT_TRUE(Items(0).empty());
    // A dragging rail tool without entries, and a finished build (mode 2).
    Grid->RailTool.State = 1;
    SetPreview(kBuildPreviewNone, 24, 0, 100, 100, 2, 0, 0);
    RunAll();
    EXPECT_TRUE(Items(0).empty());
    EXPECT_EQ(Grid->RailTool.ChainStatus, 0);
}

TEST_F(ConstructionPreviewsTest, ARefusedEntryTurnsItAndEveryLaterEntryRed)
{
    AddEntry(100, 100, 2, 32);
    AddEntry(101, 100, 2, 32).BuildStatus = 1;
    AddEntry(102, 100, 2, 32);
    SubmitTrackPreview();
    const auto items = Items(0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Tint, kOk);
    EXPECT_EQ(items[1]->Tint, kRefused);
    EXPECT_EQ(items[2]->Tint, kRefused);
    const RailToolState& tool = Grid->RailTool;
    EXPECT_EQ(tool.ChainStatus, 1);
    // Without the placement check each piece keeps the chain's status: the
    // refused entry and those after it are not laid.
    EXPECT_EQ(tool.Chain[0].Lay, 1);
    EXPECT_EQ(tool.Chain[1].Lay, 0);
    EXPECT_EQ(tool.Chain[2].Lay, 0);
    for (const tagMODEL* item : items) {
        EXPECT_EQ(Decode(item->Model).Row, kStraightRow);
        EXPECT_TRUE(Decode(item->Model).Rail);
        EXPECT_EQ(item->Variant, 2);
        EXPECT_EQ(item->Opacity, 1.0f);
        EXPECT_EQ(item->LightOnMinute, 0);
    }

    // The next frame starts the chain's status afresh.
    Grid->RailTool.Chain[1].BuildStatus = 5;
    SubmitTrackPreview();
    EXPECT_EQ(Grid->RailTool.ChainStatus, 5);
    ASSERT_EQ(Items(0).size(), 6u);
    for (size_t k = 3; k < 6; ++k)
        EXPECT_EQ(Items(0)[k]->Tint, kOk);
}

TEST_F(ConstructionPreviewsTest, ThePlacementCheckDecidesEachPieceWithTheChainsStatus)
{
    InstallRecordingCheck();
    AddEntry(100, 100, 2, 32);
    AddEntry(101, 100, 2, 40);
    AddEntry(102, 100, 2, 32);
    SubmitTrackPreview();
    const auto items = Items(0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Tint, kOk);
    EXPECT_EQ(items[1]->Tint, kRefused);
    EXPECT_EQ(items[2]->Tint, kRefused);
    ASSERT_EQ(Checks().size(), 3u);
    EXPECT_EQ(Checks()[0].Status, 5);
    EXPECT_EQ(Checks()[1].Status, 5);
    EXPECT_EQ(Checks()[2].Status, 1); // after the refusal
    EXPECT_EQ(Grid->RailTool.Chain[0].Lay, 1);
    EXPECT_EQ(Grid->RailTool.Chain[1].Lay, 0);
    EXPECT_EQ(Grid->RailTool.Chain[2].Lay, 0);
}

TEST_F(ConstructionPreviewsTest, PiersElevatedModelsAndPieceDirections)
{
    InstallRecordingCheck();
    // An elevated straight three levels above the ground with a pier.
    AddEntry(100, 100, 5, 32, 3, 1).Pier = 1;
    // A bridge end keeps its direction; a straight is drawn at direction 0.
    AddEntry(101, 100, 2, 4, 0, 3);
    SubmitTrackPreview();
    const auto items = Items(0);
    ASSERT_EQ(items.size(), 5u);
    const int rows[] = {kPierFootRow, kPierShaftRow, kPierShaftRow, kElevatedStraightRow, kBridgeEndRow};
    const int levels[] = {2, 3, 4, 5, 2};
    for (size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(Decode(items[k]->Model).Row, rows[k]) << k;
        EXPECT_EQ(ItemLevel(items[k]), levels[k]) << k;
        EXPECT_EQ(items[k]->Tint, kOk) << k;
        EXPECT_EQ(items[k]->Variant, 2) << k;
    }
    ASSERT_EQ(Checks().size(), 5u);
    EXPECT_EQ(Checks()[0].Id, 120);
    EXPECT_EQ(Checks()[0].Level, 2);
    EXPECT_EQ(Checks()[1].Id, 63);
    EXPECT_EQ(Checks()[2].Level, 4);
    EXPECT_EQ(Checks()[3].Id, 32);
    // The elevated straight stands at direction 0 (no rotation), the bridge
    // end at direction 3.
    EXPECT_NEAR(items[3]->World[0], 1.025f, 1e-5f);
    EXPECT_NEAR(items[4]->World[0], 0.0f, 1e-5f);
    EXPECT_NEAR(items[4]->World[2], -1.025f, 1e-5f);
}

TEST_F(ConstructionPreviewsTest, PreviewMatrixEnlargesAPieceAboutItsPivot)
{
    struct Case {
        int Id;
        Vector3 Pivot;
    };
    const Case cases[] = {{33, {0, 0, -10}}, {40, {0, 0, -10}}, {35, {-10, 0, 0}}, {38, {10, 0, 0}}};
    for (int direction = 0; direction < 4; ++direction) {
        for (const Case& c : cases) {
            const Matrix4 preview = MakePreviewWorldMatrix(c.Id, 1, 1, 30, 40, 3, direction);
            const Matrix4 footprint = MakeFootprintWorldMatrix(1, 1, 30, 40, 3, direction);
            // The pivot lands where the unscaled piece has it.
            Matrix4 unscaled = MakeRotationYMatrix(static_cast<float>(direction) * -1.5707964f);
            unscaled.m[3][0] = footprint.m[3][0];
            unscaled.m[3][1] = footprint.m[3][1];
            unscaled.m[3][2] = footprint.m[3][2];
            const Vector3 a = Vec3TransformCoord(c.Pivot, preview);
            const Vector3 b = Vec3TransformCoord(c.Pivot, unscaled);
            EXPECT_NEAR(a.x, b.x, 1e-3f) << c.Id << " " << direction;
            EXPECT_NEAR(a.y, b.y, 1e-3f) << c.Id << " " << direction;
            EXPECT_NEAR(a.z, b.z, 1e-3f) << c.Id << " " << direction;
            // The scale is the footprint's.
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    EXPECT_FLOAT_EQ(preview.m[k][j], footprint.m[k][j]);
        }
        // Other pieces take the footprint matrix as it is.
        const Matrix4 plain = MakePreviewWorldMatrix(32, 1, 1, 30, 40, 3, direction);
        const Matrix4 footprint = MakeFootprintWorldMatrix(1, 1, 30, 40, 3, direction);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(plain.m[k / 4][k % 4], footprint.m[k / 4][k % 4]);
    }
}

TEST_F(ConstructionPreviewsTest, StructurePreviewsTheModelYardsFactoryAndPort)
{
    struct Expected {
        int Row, X, Y;
    };
    struct Case {
        int Kind, Index, Direction, State;
        uint32_t Flags;
        bool Rail;
        std::vector<Expected> Items;
    };
    const Case cases[] = {
        // A tree: the tree flag. A building: none, and red when refused.
        {2, 0, 0, 0, 0x2000u, false, {{220, 100, 100}}},
        {24, 0, 1, 1, 0u, false, {{81, 100, 100}}},
        // A track piece from the rail table.
        {6, 32, 0, 0, 0u, true, {{49, 100, 100}}},
        // A material yard: its slab.
        {40, 0, 0, 0, 0u, false, {{170, 100, 100}}},
        // The small factory facing 0: owner (100, 99), yard cells (99, 100)
        // and (100, 100), then the building.
        {36, 0, 0, 0, 0u, false, {{170, 99, 100}, {170, 100, 100}, {56, 100, 99}}},
        // The port facing 0: its five yard cells on row 98, then the port.
        {28, 0, 0, 0, 0u, false,
         {{170, 96, 98}, {170, 97, 98}, {170, 98, 98}, {170, 99, 98}, {170, 100, 98}, {74, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        const size_t before = Items(0).size();
        SetPreview(kBuildPreviewStructure, c.Kind, c.Index, 100, 100, 2, c.Direction, c.State);
        RunAll();
        const auto items = Items(0);
        ASSERT_EQ(items.size() - before, c.Items.size());
        for (size_t k = 0; k < c.Items.size(); ++k) {
            const tagMODEL* item = items[before + k];
            EXPECT_EQ(Decode(item->Model).Row, c.Items[k].Row) << k;
            EXPECT_EQ(Decode(item->Model).Rail, c.Rail) << k;
            EXPECT_EQ(item->Flags, c.Flags);
            EXPECT_EQ(item->Tint, c.State == 1 ? kRefused : kOk);
            if (c.Items[k].Row == 170 || c.Items[k].Row == 220 || c.Items[k].Row == 49) {
                EXPECT_EQ(ItemCellX(item), c.Items[k].X) << k;
                EXPECT_EQ(ItemCellY(item), c.Items[k].Y) << k;
            }
        }
    }
    // A type without a record or without a model row draws nothing.
    const size_t before = Items(0).size();
    SetPreview(kBuildPreviewStructure, 24, 200, 100, 100, 2, 0, 0);
    RunAll();
    SetPreview(kBuildPreviewStructure, kKindStation, 5, 100, 100, 2, 0, 0);
    RunAll();
    EXPECT_EQ(Items(0).size(), before);
}

TEST_F(ConstructionPreviewsTest, StationPreviewPicksTheRowByKindAndLength)
{
    struct Case {
        int StationKind, Length, Row;
    };
    // Station type (5, 1), two tracks: row 116.
    const Case cases[] = {{0, 5, 116}, {0, 7, 121}, {2, 5, 136}, {2, 7, 141}, {3, 5, 146}, {3, 7, 151}};
    for (const Case& c : cases) {
        g_BuildPreviewPlatformLength = c.Length;
        SetPreview(kBuildPreviewStation, kKindStation, 1, 100, 100, 2, 0, 1, c.StationKind);
        RunAll();
        ASSERT_FALSE(Items(0).empty());
        const tagMODEL* item = Items(0).back();
        EXPECT_EQ(Decode(item->Model).Row, c.Row) << c.StationKind << " " << c.Length;
        EXPECT_EQ(item->Tint, kRefused);
    }
    EXPECT_EQ(Items(0).size(), std::size(cases)); // no supports below ground stations
}

TEST_F(ConstructionPreviewsTest, ElevatedStationPreviewsEveryPillarColumnOnceAndItsUnderstructure)
{
    struct Case {
        int Direction, Tracks, Columns;
    };
    for (const Case& c : {Case{0, 1, 2}, Case{0, 3, 4}, Case{1, 1, 2}, Case{1, 2, 4}, Case{2, 1, 2}, Case{2, 3, 4},
                          Case{3, 1, 2}, Case{3, 2, 4}}) {
        SCOPED_TRACE(testing::Message() << "direction " << c.Direction << ", " << c.Tracks << " tracks");
        ClearAffectedCells();
        const size_t before = Items(0).size();
        g_BuildPreviewPlatformLength = 7;
        SetPreview(kBuildPreviewStation, kKindStation, c.Tracks - 1, 120, 120, 5, c.Direction, 0, kStationElevated);
        SubmitStationPreview();
        const auto items = Items(0);
        // The station, three levels of pillars per column, three of
        // understructure.
        ASSERT_EQ(items.size() - before, 1u + 3u * c.Columns + 3u);
        int pillars = 0;
        std::vector<std::pair<int, int>> columns;
        for (size_t k = before + 1; k < items.size(); ++k) {
            EXPECT_EQ(items[k]->Tint, kOk);
            if (Decode(items[k]->Model).Row == 155) {
                ++pillars;
                columns.emplace_back(ItemCellX(items[k]), ItemCellY(items[k]));
            }
        }
        EXPECT_EQ(pillars, 3 * c.Columns);
        std::sort(columns.begin(), columns.end());
        EXPECT_EQ(std::unique(columns.begin(), columns.end()) - columns.begin(), c.Columns);
        // Pillar cells and both understructure cells are listed.
        EXPECT_EQ(g_AffectedCells.MainCount, 3 * c.Columns + 6);
    }
    EXPECT_EQ(CountOccupiedCells(), 0);
}

TEST_F(ConstructionPreviewsTest, AStationAtTheMapEdgeSkipsTheColumnOffTheMap)
{
    // Direction 0 with its owner on row 0: the track line's columns lie on
    // row -1; direction 1 with its owner on column 0 the same.
    for (int direction : {0, 1}) {
        ClearAffectedCells();
        const size_t before = Items(0).size();
        g_BuildPreviewPlatformLength = 5;
        SetPreview(kBuildPreviewStation, kKindStation, 0, direction == 0 ? 100 : 0, direction == 0 ? 0 : 100, 5,
                   direction, 0, kStationElevated);
        SubmitStationPreview();
        // The station and its understructure (on the map), no pillar.
        const auto items = Items(0);
        EXPECT_EQ(items.size() - before, 4u) << direction;
        for (size_t k = before; k < items.size(); ++k)
            EXPECT_NE(Decode(items[k]->Model).Row, 155) << direction;
        EXPECT_EQ(g_AffectedCells.MainCount, 6);
        for (int k = 0; k < g_AffectedCells.MainCount; ++k) {
            EXPECT_LT(g_AffectedCells.Main[k].X, 255);
            EXPECT_LT(g_AffectedCells.Main[k].Y, 255);
        }
    }
}

} // namespace
