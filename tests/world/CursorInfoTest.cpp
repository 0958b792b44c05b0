#include "ui/GameWindows.h"
#include "world/CursorInfo.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/CameraControl.h"
#include "world/StructureFixture.h"
#include "world/TerrainFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

// Two point schedule records of cell (50, 60, 8), the point at that place.
alignas(8) unsigned char s_CursorFakeDiagrams[2][16];

DiagramRecord* CursorFakeFindDiagram(int x, int y, int level, int n)
{
    if (x == 50 && y == 60 && level == 8 && (n == 0 || n == 1))
        return reinterpret_cast<DiagramRecord*>(s_CursorFakeDiagrams[n]);
    return nullptr;
}


// The column at (50, 60): a house on the ground (level 2), an elevated
// station over it (level 5, owner (52, 60), one track), a point with two
// schedule records (level 8) and plain track without one (level 10). A
// second house stands at (51, 60) under the station, a third at (70, 70).
class CursorInfoTest : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        m_PreviousControl = g_pCameraControl;
        g_pCameraControl = &Control;
        m_PreviousHooks = g_GameHooks;
        g_GameHooks.FindDiagram = CursorFakeFindDiagram;
        CopyWindowDefaults();
        m_PreviousCut = g_OptionTable[kOptionHeightCut];
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_CursorInfo = CursorInfoBlock{};

        World.PlaceOwner(2, 50, 60, 11, 0, 0);
        World.PlaceOwner(2, 51, 60, 11, 1, 0);
        World.PlaceStation(4, kStationElevated, 1, 5, 0, 52, 60, 5);
        World.PlaceOwner(8, 50, 60, kKindTrack, 64, 1);
        World.PlaceOwner(10, 50, 60, kKindTrack, 32, 0);
        World.PlaceOwner(2, 70, 70, 11, 2, 0);
    }
    void TearDown() override
    {
        g_OptionTable[kOptionHeightCut] = m_PreviousCut;
        g_GameHooks = m_PreviousHooks;
        g_pCameraControl = m_PreviousControl;
        TerrainTest::TearDown();
    }

    void MoveCursor(int x, int y)
    {
        Control.CursorCellX = x;
        Control.CursorCellY = y;
    }
    // One frame of the interface: the list, then the pick.
    void Frame()
    {
        UpdateCursorCellInfo();
        PickObjectAtCursor();
    }
    static void ExpectEntry(int i, int level, int slot)
    {
        const CursorInfoEntry& e = g_CursorInfo.Entries[i];
        EXPECT_EQ(e.Valid, 1) << "entry " << i;
        EXPECT_EQ(e.Level, level) << "entry " << i;
        EXPECT_EQ(e.Slot, slot) << "entry " << i;
    }

    StructureWorld World;
    CCameraControl Control;

private:
    CCameraControl* m_PreviousControl = nullptr;
    GameHooks m_PreviousHooks;
    GameOptionEntry m_PreviousCut{};
};

TEST_F(CursorInfoTest, StackedColumnListsEveryStructureFromTheGroundUp)
{
    MoveCursor(50, 60);
    UpdateCursorCellInfo();
    EXPECT_EQ(g_CursorGroundLevel, 2);
    ASSERT_EQ(g_CursorInfo.EntryCount, 4);
    ExpectEntry(0, 2, 0); // the house
    ExpectEntry(1, 5, 0); // the station, by its owner's level
    ExpectEntry(2, 8, 0); // the point's two schedule records
    ExpectEntry(3, 8, 1);
    EXPECT_EQ(g_CursorInfo.Entries[4].Valid, 0); // the plain track has no entry
    EXPECT_EQ(g_pSelectedStation, &World.Stations->Records[4]);
    EXPECT_EQ(g_SelectedStationCell.X, 52);
    EXPECT_EQ(g_SelectedStationCell.Level, 5);

    // The first entry is chosen: the house.
    PickObjectAtCursor();
    EXPECT_EQ(g_CursorInfo.PickKind, kPickStructure);
    EXPECT_EQ(g_CursorInfo.Kind, 11);
    EXPECT_EQ(g_CursorInfo.PickLevel, 2);

    // The point's second record.
    g_CursorInfo.Selection = 3;
    Frame();
    EXPECT_EQ(g_CursorInfo.PickKind, kPickPointSchedule);
    EXPECT_EQ(g_CursorInfo.Level, 8);
    EXPECT_EQ(g_CursorInfo.Slot, 1);
    EXPECT_EQ(g_SelectedTrackCell.Slot, 1);
    EXPECT_EQ(g_pSelectedDiagram, reinterpret_cast<DiagramRecord*>(s_CursorFakeDiagrams[1]));

    // The station.
    g_CursorInfo.Selection = 1;
    Frame();
    EXPECT_EQ(g_CursorInfo.PickKind, kPickStation);
    EXPECT_EQ(g_SelectedStationCell.X, 52);
    EXPECT_EQ(g_SelectedStationCell.Y, 60);
    EXPECT_EQ(g_SelectedStationCell.Level, 5);
    EXPECT_EQ(g_SelectedStationCell.Kind, 5);
    EXPECT_EQ(g_SelectedStationCell.StationKind, kStationElevated);
    EXPECT_EQ(g_SelectedStationPart, 1);
}

TEST_F(CursorInfoTest, ChoiceStaysOnTheSameStructureAndResetsOnAnother)
{
    // A first frame picks the house; the next click's choice is the station.
    MoveCursor(50, 60);
    Frame();
    g_CursorInfo.Selection = 1;
    Frame();
    ASSERT_EQ(g_CursorInfo.PickKind, kPickStation);

    // Another cell of the station: a house below it, the station second.
    MoveCursor(51, 60);
    Frame();
    EXPECT_EQ(g_CursorInfo.Selection, 1);
    EXPECT_EQ(g_CursorInfo.EntryCount, 2);
    EXPECT_EQ(g_CursorInfo.PickKind, kPickStation);

    // Another structure.
    MoveCursor(70, 70);
    Frame();
    EXPECT_EQ(g_CursorInfo.Selection, 0);
    EXPECT_EQ(g_CursorInfo.PickKind, kPickStructure);
    EXPECT_EQ(g_CursorInfo.Index, 2);
}

TEST_F(CursorInfoTest, StationKindStaysWhileItsSettingsWindowIsOpen)
{
    MoveCursor(50, 60);
    Frame();
    g_CursorInfo.Selection = 1;
    Frame();
    ASSERT_EQ(g_SelectedStationCell.StationKind, kStationElevated);

    World.Stations->Records[4].Kind = kStationRailYard;
    g_GameWindows[kStationSettingsWindow].open = 1;
    Frame();
    EXPECT_EQ(g_SelectedStationCell.StationKind, kStationElevated);
    g_GameWindows[kStationSettingsWindow].open = 0;
    Frame();
    EXPECT_EQ(g_SelectedStationCell.StationKind, kStationRailYard);
}

TEST_F(CursorInfoTest, HeightCutListsTheCutLevelOnly)
{
    g_OptionTable[kOptionHeightCut].flag = 1;
    g_OptionTable[kOptionHeightCut].value = 8;
    MoveCursor(50, 60);
    UpdateCursorCellInfo();
    ASSERT_EQ(g_CursorInfo.EntryCount, 2);
    ExpectEntry(0, 8, 0);
    ExpectEntry(1, 8, 1);
}

TEST_F(CursorInfoTest, EmptyColumnListsNothingAndPicksNothing)
{
    MoveCursor(5, 5);
    Frame();
    EXPECT_EQ(g_CursorInfo.EntryCount, 0);
    EXPECT_EQ(g_CursorInfo.PickKind, kPickNothing);
}

TEST_F(CursorInfoTest, CursorOffTheMapClearsTheListAndReadsNothing)
{
    MoveCursor(50, 60);
    Frame();
    ASSERT_EQ(g_CursorInfo.EntryCount, 4);
    const int groundLevel = g_CursorGroundLevel;

    const int places[][2] = {{-1, 60}, {50, -1}, {256, 60}, {50, 256}, {-100000, 400000}};
    for (const auto& p : places) {
        MoveCursor(p[0], p[1]);
        Frame();
        EXPECT_EQ(g_CursorInfo.EntryCount, 0) << p[0] << "," << p[1];
        for (const CursorInfoEntry& e : g_CursorInfo.Entries)
            EXPECT_EQ(e.Valid, 0);
        EXPECT_EQ(g_CursorInfo.PickKind, kPickNothing);
        EXPECT_EQ(g_CursorGroundLevel, groundLevel);
    }

    // Back on the map the choice starts again (the last pick lies off it).
    MoveCursor(50, 60);
    g_CursorInfo.Selection = 2;
    Frame();
    EXPECT_EQ(g_CursorInfo.Selection, 0);
    EXPECT_EQ(g_CursorInfo.EntryCount, 4);
}

} // namespace
