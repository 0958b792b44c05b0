// The platform count list of the station facilities window: opened from
// the window's box, and its rows.
#include "ui/StationTrackCountList.h"

#include "ui/GameWindows.h"
#include "ui/StationWindowCommands.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Saves the globals the list reads and writes by value and puts them back after each test, because
// the tests of one process share them. Each test starts with station type 3 chosen in build mode,
// the facilities window open and no list open.
class StationTrackCountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Guide = g_GuideList;
        m_Choice = g_StationWindowChoice;
        m_Active = g_ActiveWindow;
        std::memcpy(m_Platforms, g_StationTypePlatforms, sizeof m_Platforms);
        CopyWindowDefaults();
        ResetUiInputState();
        g_GuideList = {0, 0, 0, 1};
        for (int t = 0; t < kStationTypeCount; ++t)
            g_StationTypePlatforms[t] = 1;
        // The chosen type gets a count that its neighbours do not have, so a write to the wrong
        // type shows.
        g_StationTypePlatforms[3] = 4;
        g_StationWindowChoice = {0, 0, 3};
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kStationFacilitiesWindow, 1);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        std::memcpy(g_StationTypePlatforms, m_Platforms, sizeof m_Platforms);
        g_ActiveWindow = m_Active;
        g_StationWindowChoice = m_Choice;
        g_GuideList = m_Guide;
    }
    static bool ListOpen() { return IsGameWindowOpen(kDropDownWindow) != 0; }

private:
    GuideListRequest m_Guide{};
    ToolWindowChoice m_Choice{};
    int32_t m_Active = 0;
    int32_t m_Platforms[kStationTypeCount]{};
};

TEST_F(StationTrackCountTest, TheBoxOpensTheListForTheChosenStationTypeOnce)
{
    // The command is stored as well as passed, so the test can see that opening the list clears
    // it.
    g_UiCommand = kStationWindowPlatformsPart;
    EXPECT_TRUE(HandleStationWindowCommand(kStationWindowPlatformsPart));
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(g_GuideList.sourceWindow, kStationFacilitiesWindow);
    EXPECT_EQ(g_GuideList.sourcePart, kStationWindowPlatformsPart);
    EXPECT_EQ(g_GuideList.rowCount, 5);
    // `current` holds the stored count, not a row index: the count is 4, while the row that sets 4
    // is row 3.
    EXPECT_EQ(g_GuideList.current, 4);
    // The click that opened the list does not also act on it.
    EXPECT_EQ(g_UiCommand, 0);

    // A second click on the box while its list is open does nothing.
    g_StationTypePlatforms[3] = 2;
    EXPECT_TRUE(HandleStationWindowCommand(kStationWindowPlatformsPart));
    EXPECT_TRUE(ListOpen());
    // The stored count is 2 by now, so a list built again would show 2; the 4 proves that the open
    // one was left alone.
    EXPECT_EQ(g_GuideList.current, 4);
}

TEST_F(StationTrackCountTest, TheBoxOpensNothingOutsideTheStationTypesOrInRemoveMode)
{
    // The values are SubMode, Tab and Entry: two other tabs, an entry past the station types on
    // the right tab, and remove mode with an otherwise valid type.
    const ToolWindowChoice choices[] = {{0, 1, 0}, {0, 2, 2}, {0, 0, 7}, {1, 0, 3}};
    for (const ToolWindowChoice& c : choices) {
        SCOPED_TRACE(c.Tab * 10 + c.Entry + 100 * c.SubMode);
        g_StationWindowChoice = c;
        HandleStationWindowCommand(kStationWindowPlatformsPart);
        EXPECT_FALSE(ListOpen());
        EXPECT_EQ(g_GuideList.sourcePart, 0);
    }
}

TEST_F(StationTrackCountTest, ARowSetsTheTrackCountAndClosesTheList)
{
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        g_GuideList.sourcePart = 0;
        OpenStationTrackCountList();
        ASSERT_TRUE(ListOpen());
        // Rows count from 0 and track counts from 1, so row 0 stores 1 and row 4 stores 5. Each
        // pass starts from the count the pass before it stored.
        EXPECT_TRUE(HandleStationTrackCountRow(kCmdGuideRowBase + k));
        EXPECT_EQ(g_StationTypePlatforms[3], k + 1);
        EXPECT_FALSE(ListOpen());
        // Only the chosen type changes.
        EXPECT_EQ(g_StationTypePlatforms[2], 1);
    }
}

TEST_F(StationTrackCountTest, CommandsOutsideTheRowsLeaveTheListOpen)
{
    OpenStationTrackCountList();
    ASSERT_TRUE(ListOpen());
    // The five rows are base + 0 to base + 4, so the first two commands lie just past either end.
    for (int command : {kCmdGuideRowBase + 5, kCmdGuideRowBase - 1, kCmdGuideRowBase + 40, 255, 0}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(HandleStationTrackCountRow(command));
        EXPECT_TRUE(ListOpen());
        EXPECT_EQ(g_StationTypePlatforms[3], 4);
    }
    // Another window's list is not this one's.
    g_GuideList.sourceWindow = kTerrainWindow;
    g_GuideList.sourcePart = 291;
    // Row 1 is in range and the drop-down is still open, so only the foreign source can make the
    // handler refuse; otherwise the count would become 2.
    EXPECT_FALSE(HandleStationTrackCountRow(kCmdGuideRowBase + 1));
    EXPECT_EQ(g_StationTypePlatforms[3], 4);
}

} // namespace
