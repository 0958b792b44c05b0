/*
 * Drives the station facilities window's command handler with raw command numbers and checks the
 * globals it changes: the chosen tab and entry, the platform count and length of each station
 * type, and the direction of the listed items. The fixture fills these with known values and opens
 * the window, and the tests then call the handler directly, without any pointer input. Most
 * commands act on the current choice, so a test sets that choice before it sends a command. The
 * handler's return value tells whether the command was taken, which can be true even when nothing
 * changes.
 */
#include "ui/StationWindowCommands.h"

#include "ui/BuildItemLists.h"
#include "ui/GameWindows.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "construction/BuildTool.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

class StationWindowCommandsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the globals saved here are put
        // back before the base restores its own.
        WindowContentsFixture::SetUp();
        m_Choice = g_StationWindowChoice;
        m_Tool = g_BuildTool;
        std::memcpy(m_Platforms, g_StationTypePlatforms, sizeof m_Platforms);
        std::memcpy(m_Lengths, g_StationTypePlatformLength, sizeof m_Lengths);
        m_List = g_StationItemList;
        // The station types and the station squares as the window lists them.
        g_StationItemList = {};
        // The first index is the tab and the second the entry, the same pair that the window's
        // choice holds.
        for (int t = 0; t < kStationTypeCount; ++t)
            g_StationItemList.Entries[0][t] = {57, t, 0};
        g_StationItemList.Entries[1][0] = {38, 1, 0};
        g_StationItemList.Entries[1][1] = {38, 0, 0};
        g_StationItemList.Counts[0] = kStationTypeCount;
        // Only two entries count on tab 1, and tab 2 keeps the count 0 from the reset above. The
        // turning test relies on entry 2 of tab 1 being beyond the count.
        g_StationItemList.Counts[1] = 2;
        g_StationWindowChoice = {};
        g_BuildTool = {};
        for (int t = 0; t < kStationTypeCount; ++t) {
            g_StationTypePlatforms[t] = 1;
            // 5 is the short platform length and 7 the long one.
            g_StationTypePlatformLength[t] = 5;
        }
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kStationFacilitiesWindow);
    }
    void TearDown() override
    {
        g_StationWindowChoice = m_Choice;
        g_BuildTool = m_Tool;
        std::memcpy(g_StationTypePlatforms, m_Platforms, sizeof m_Platforms);
        std::memcpy(g_StationTypePlatformLength, m_Lengths, sizeof m_Lengths);
        g_StationItemList = m_List;
        WindowContentsFixture::TearDown();
    }

private:
    StationItemList m_List{};
    ToolWindowChoice m_Choice{};
    BuildToolRecord m_Tool{};
    int32_t m_Platforms[kStationTypeCount]{};
    int32_t m_Lengths[kStationTypeCount]{};
};

TEST_F(StationWindowCommandsTest, TheItemButtonsChooseTabAndEntryInBuildModeOnly)
{
    struct Case {
        int SubMode;
        int Command;
        int Tab;
        int Entry;
    };
    // The numbers run on through the tabs: 245 to 248 are entries 0 to 3 of tab 0, 249 and 250
    // belong to tab 1, and 251 to 253 to tab 2. So 248 gives entry 248 - 245 = 3.
    const Case cases[] = {
        {0, 245, 0, 0}, {0, 248, 0, 3}, {0, 249, 1, 0}, {0, 250, 1, 1},
        {0, 251, 2, 0}, {0, 253, 2, 2}, {1, 247, 2, 1}, // remove mode: no change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        // No build mode case expects tab 2 with entry 1, so each of them has to change the choice
        // to pass, while the remove mode case has to leave it as it is.
        g_StationWindowChoice = {c.SubMode, 2, 1};
        HandleStationWindowCommand(c.Command);
        EXPECT_EQ(g_StationWindowChoice.Tab, c.Tab);
        EXPECT_EQ(g_StationWindowChoice.Entry, c.Entry);
    }
    HandleStationWindowCommand(243);
    EXPECT_EQ(g_StationWindowChoice.SubMode, 1);
    HandleStationWindowCommand(242);
    EXPECT_EQ(g_StationWindowChoice.SubMode, 0);
}

TEST_F(StationWindowCommandsTest, ThePreviewClickRunsThroughPlatformCountsAndLengths)
{
    g_StationWindowChoice = {0, 0, 1};
    std::vector<std::pair<int, int>> seen;
    // Five counts times two lengths make ten clicks a full round. The count goes up first; past 5
    // it returns to 1 and the length switches, so (5, 5) leads to (1, 7) and (5, 7) back to the
    // starting (1, 5).
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(HandleStationWindowCommand(241));
        seen.emplace_back(g_StationTypePlatforms[1], g_StationTypePlatformLength[1]);
    }
    const std::vector<std::pair<int, int>> expected = {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {1, 7},
                                                       {2, 7}, {3, 7}, {4, 7}, {5, 7}, {1, 5}};
    EXPECT_EQ(seen, expected);
    // Only the chosen type changes.
    EXPECT_EQ(g_StationTypePlatforms[0], 1);
    EXPECT_EQ(g_StationTypePlatforms[2], 1);
    // Outside the stations tab the click does nothing.
    g_StationWindowChoice = {0, 1, 1};
    // The click is still reported as taken. The entry is 1 as before, so only the tab can be what
    // stops it; 1 and 5 are the values the tenth click left.
    EXPECT_TRUE(HandleStationWindowCommand(241));
    EXPECT_EQ(g_StationTypePlatforms[1], 1);
    EXPECT_EQ(g_StationTypePlatformLength[1], 5);
}

TEST_F(StationWindowCommandsTest, TheSizeButtonTogglesShortAndLong)
{
    g_StationWindowChoice = {0, 0, 3};
    EXPECT_TRUE(HandleStationWindowCommand(254));
    EXPECT_EQ(g_StationTypePlatformLength[3], 7);
    EXPECT_TRUE(HandleStationWindowCommand(254));
    EXPECT_EQ(g_StationTypePlatformLength[3], 5);
    // A length other than 7 becomes long.
    g_StationTypePlatformLength[3] = 9;
    HandleStationWindowCommand(254);
    EXPECT_EQ(g_StationTypePlatformLength[3], 7);
    // A chosen entry outside the four types changes nothing.
    g_StationWindowChoice = {0, 0, 9};
    EXPECT_TRUE(HandleStationWindowCommand(254));
    // Type 3 is left out because the steps above left it at 7.
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(g_StationTypePlatformLength[t], 5) << t;
}

TEST_F(StationWindowCommandsTest, TurningAndClosing)
{
    // The chosen entry turns, with a wrap after the fourth direction; the
    // other entries keep their turns.
    BuildItemEntry& rural = g_StationItemList.Entries[0][0];
    BuildItemEntry& square = g_StationItemList.Entries[1][1];
    rural.Direction = 3;
    // The choice is still the fixture's empty one, tab 0 and entry 0, so this turns `rural`: 3 + 1
    // wraps to 0.
    HandleStationWindowCommand(256);
    EXPECT_EQ(rural.Direction, 0);
    // 466 turns the chosen entry just as 256 does, and so does 501 below.
    HandleStationWindowCommand(466);
    EXPECT_EQ(rural.Direction, 1);
    g_StationWindowChoice = {0, 1, 1};
    HandleStationWindowCommand(501);
    EXPECT_EQ(square.Direction, 1);
    EXPECT_EQ(rural.Direction, 1);
    // Remove mode turns nothing, nor does an entry beyond its tab's count.
    g_StationWindowChoice.SubMode = 1;
    HandleStationWindowCommand(501);
    EXPECT_EQ(square.Direction, 1);
    g_StationWindowChoice = {0, 1, 2};
    HandleStationWindowCommand(256);
    // Slot 2 exists in the array but lies past the tab's count of 2, so its direction must still
    // be the 0 from the fixture.
    EXPECT_EQ(g_StationItemList.Entries[1][2].Direction, 0);
    g_StationWindowChoice.SubMode = 1;
    EXPECT_TRUE(IsGameWindowOpen(kStationFacilitiesWindow));
    // Closing works in remove mode too, unlike choosing and turning.
    EXPECT_TRUE(HandleStationWindowCommand(465));
    EXPECT_FALSE(IsGameWindowOpen(kStationFacilitiesWindow));
    // A command that is not taken returns false, whereas a click without effect, such as 241
    // outside the stations tab, returns true.
    EXPECT_FALSE(HandleStationWindowCommand(300));
}
