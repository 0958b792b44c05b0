// The interface while the rail tool lays track: while a segment is dragged
// with pieces planned every press goes to the map (the press that lays it),
// and once the segment is laid the windows take presses again, the very
// first one included (the satellite map's jump as the example).
#include "construction/RailStepFixture.h"

#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/SatelliteMap.h"
#include "core/InputState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class UiInputRailSegmentTest : public RailStepTest {
protected:
    void SetUp() override
    {
        RailStepTest::SetUp();
        std::memcpy(m_Parts.get(), g_UiParts, sizeof g_UiParts);
        std::memcpy(m_Windows.get(), g_GameWindows, sizeof g_GameWindows);
        m_Pose = g_SatelliteMapPose;
        m_Frame = g_UiInputFrame;
        m_ScreenWidth = g_UiScreenWidth;
        m_ScreenHeight = g_UiScreenHeight;
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        g_GameWindows[kMenuBarWindow].open = 1;
        g_GameWindows[kSatelliteWindow].open = 1;
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        g_UiDrawOffsetX = g_UiDrawOffsetY = 0;
        // The map picture turned by nothing, its centre at (1100, 200).
        g_SatelliteMapPose = {1100.0f, 200.0f, 0.0f};
        ResetUiInputState();
        std::memset(m_Keys, 0, sizeof m_Keys);
        std::memset(m_Timers, 0, sizeof m_Timers);
    }
    void TearDown() override
    {
        ResetUiInputState();
        std::memcpy(g_UiParts, m_Parts.get(), sizeof g_UiParts);
        std::memcpy(g_GameWindows, m_Windows.get(), sizeof g_GameWindows);
        g_SatelliteMapPose = m_Pose;
        g_UiInputFrame = m_Frame;
        g_UiScreenWidth = m_ScreenWidth;
        g_UiScreenHeight = m_ScreenHeight;
        RailStepTest::TearDown();
    }

    // What a frame's drawing registers: the map view and the satellite map
    // picture, each enabled as the modal rules say at that moment.
    static void RegisterFrameParts()
    {
        RegisterPartRect(0, kMapViewPart, 0, 0, 1280, 720);
        RegisterPartRect(1100 - 128, kSatelliteMapPart, kSatelliteWindow, 200 - 128, 256, 256);
    }
    // One frame of pointer input at (x, y); the command it gives.
    int Frame(int x, int y, bool left)
    {
        RegisterFrameParts();
        g_UiInputFrame.PointerX = x;
        g_UiInputFrame.PointerY = y;
        g_UiInputFrame.Left = left;
        g_UiInputFrame.Right = false;
        g_UiInputFrame.Wheel = 0;
        g_UiInputFrame.FrameMs = 16;
        g_UiInputFrame.KeyState = m_Keys;
        g_UiInputFrame.HoldTimer = m_Timers;
        MapInputToPart();
        return g_UiCommand;
    }
    // A press on the satellite map picture after the pointer came to rest
    // there: the part the press holds (the map view when it went to the map).
    int PressOnSatelliteMap()
    {
        Frame(1100, 230, false);
        Frame(1100, 230, false);
        Frame(1100, 230, true);
        const int held = g_HeldPart;
        Frame(1100, 230, false);
        Frame(1100, 230, false);
        return held;
    }

private:
    std::unique_ptr<UiPart[]> m_Parts = std::make_unique<UiPart[]>(kUiPartCount);
    std::unique_ptr<GameWindowRecord[]> m_Windows = std::make_unique<GameWindowRecord[]>(kGameWindowCount);
    UiSatelliteMapPose m_Pose{};
    UiInputFrame m_Frame{};
    int m_ScreenWidth = 0, m_ScreenHeight = 0;
    uint8_t m_Keys[256];
    uint32_t m_Timers[256];
};

TEST_F(UiInputRailSegmentTest, TheFirstPressAfterLayingASegmentReachesTheWindows)
{
    EXPECT_EQ(PressOnSatelliteMap(), kSatelliteMapPart);

    // Dragging a segment: the satellite map does not take presses, a press
    // anywhere is a map click that lays the segment.
    Press(50, 60);
    Drag(57, 60);
    ASSERT_EQ(Rail().State, 1);
    ASSERT_GT(Rail().EntryCount, 0);
    EXPECT_FALSE(IsPartEnabled(kSatelliteMapPart, kSatelliteWindow));
    EXPECT_TRUE(IsPartEnabled(232, kConstructionWindow));
    EXPECT_EQ(PressOnSatelliteMap(), kMapViewPart);

    // Laid: the chain keeps its entries, the windows are live again.
    EXPECT_EQ(Press(57, 60), kRailChainBuildable);
    ASSERT_EQ(Rail().State, 0);
    ASSERT_GT(Rail().EntryCount, 0);
    EXPECT_EQ(Cell(2, 57, 60).Kind, kKindTrack);
    EXPECT_TRUE(IsPartEnabled(kSatelliteMapPart, kSatelliteWindow));
    EXPECT_EQ(PressOnSatelliteMap(), kSatelliteMapPart);

    // A press that starts a segment without planning anything yet leaves
    // the windows live too.
    Press(40, 60);
    ASSERT_EQ(Rail().State, 1);
    ASSERT_EQ(Rail().EntryCount, 0);
    EXPECT_TRUE(IsPartEnabled(kSatelliteMapPart, kSatelliteWindow));
}

} // namespace
