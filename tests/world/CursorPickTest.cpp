#include "ui/GameWindows.h"
#include "world/CursorInfo.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/CameraControl.h"
#include "world/StructureFixture.h"
#include "world/TerrainFixture.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Two point schedule records of cell (50, 60, 8).
alignas(8) unsigned char s_CursorPickDiagrams[2][16];

DiagramRecord* CursorPickFindDiagram(int x, int y, int level, int n)
{
    if (x == 50 && y == 60 && level == 8 && (n == 0 || n == 1))
        return reinterpret_cast<DiagramRecord*>(s_CursorPickDiagrams[n]);
    return nullptr;
}

// The column at (50, 60) lists four entries: a house on the ground (level
// 2), an elevated station (level 5, owner (52, 60)) and a point with two
// schedule records (level 8, slots 0 and 1).
class CursorPickTest : public TerrainTest {
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        m_PreviousControl = g_pCameraControl;
        g_pCameraControl = &Control;
        m_PreviousHooks = g_GameHooks;
        g_GameHooks.FindDiagram = CursorPickFindDiagram;
        CopyWindowDefaults();
        m_PreviousCut = g_OptionTable[kOptionHeightCut];
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_CursorInfo = CursorInfoBlock{};

        World.PlaceOwner(2, 50, 60, 11, 0, 0);
        World.PlaceStation(4, kStationElevated, 1, 5, 0, 52, 60, 5);
        World.PlaceOwner(8, 50, 60, kKindTrack, 64, 1);
        Control.CursorCellX = 50;
        Control.CursorCellY = 60;
    }
    void TearDown() override
    {
        g_OptionTable[kOptionHeightCut] = m_PreviousCut;
        g_GameHooks = m_PreviousHooks;
        g_pCameraControl = m_PreviousControl;
        TerrainTest::TearDown();
    }

    StructureWorld World;
    CCameraControl Control;

private:
    CCameraControl* m_PreviousControl = nullptr;
    GameHooks m_PreviousHooks;
    GameOptionEntry m_PreviousCut{};
};

struct CursorPickStep {
    int Wheel;      // 0 a click, 1 / -1 a wheel step
    int PickKind;   // what the command picked
    int Level;      // at which level
    int Slot;
    int Selection;  // the choice afterwards
};

void CursorPickRun(const CursorPickStep* steps, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const CursorPickStep& s = steps[i];
        PickAtCursorOnCommand(s.Wheel);
        EXPECT_EQ(g_CursorInfo.EntryCount, 4) << "step " << i;
        EXPECT_EQ(g_CursorInfo.PickKind, s.PickKind) << "step " << i;
        EXPECT_EQ(g_CursorInfo.PickLevel, s.Level) << "step " << i;
        EXPECT_EQ(g_CursorInfo.PickSlot, s.Slot) << "step " << i;
        EXPECT_EQ(g_CursorInfo.Selection, s.Selection) << "step " << i;
    }
}

TEST_F(CursorPickTest, RepeatedClicksWalkTheColumnAndWrap)
{
    const CursorPickStep steps[] = {
        {0, kPickStructure, 2, 0, 1},
        {0, kPickStation, 5, 0, 2},
        {0, kPickPointSchedule, 8, 0, 3},
        {0, kPickPointSchedule, 8, 1, 0},
        {0, kPickStructure, 2, 0, 1},
    };
    CursorPickRun(steps, std::size(steps));
}

TEST_F(CursorPickTest, WheelMovesTheChoiceOnPointsAndStationsOnly)
{
    const CursorPickStep steps[] = {
        // On the house the wheel does not move the choice.
        {1, kPickStructure, 2, 0, 1},
        // On the station: one up, to the point's first schedule.
        {1, kPickPointSchedule, 8, 0, 3},
        // On the point's second schedule: up is held at the last entry.
        {1, kPickPointSchedule, 8, 1, 0},
        // The choice wrapped: a click picks the house and moves on to the
        // station, where down picks the house again.
        {0, kPickStructure, 2, 0, 1},
        {-1, kPickStructure, 2, 0, 1},
    };
    CursorPickRun(steps, std::size(steps));
}

TEST_F(CursorPickTest, ClickOffTheMapOrOnAnEmptyColumnPicksNothing)
{
    for (int x : {-1, 256, 70}) {
        g_CursorInfo.Selection = 2;
        Control.CursorCellX = x;
        PickAtCursorOnCommand(1);
        EXPECT_EQ(g_CursorInfo.EntryCount, 0) << x;
        EXPECT_EQ(g_CursorInfo.PickKind, kPickNothing) << x;
        EXPECT_EQ(g_CursorInfo.Selection, 0) << x;
    }
}

} // namespace
