/*
 * Drives the rail laying window's commands by number and checks the records they change. The
 * fixture saves those global records, lists two rail types, points the area selector at its own
 * object and opens the window. The tests then send commands straight to HandleRailWindowCommand,
 * checking both its return value and the resulting mode, chosen entry, turn, area selection and
 * window state. Stepping back also needs a structure map, which only that test supplies.
 */
#include "ui/RailWindowCommands.h"

#include "core/WorldPointers.h"
#include "ui/BuildItemLists.h"
#include "ui/GameWindows.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/StructMap.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>

class RailWindowCommandsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Choice = g_RailWindowChoice;
        m_Tool = g_BuildTool;
        m_AreaActive = g_AreaToolActive;
        m_Grid = g_pStructMap;
        m_Selector = g_pAreaSelector;
        m_List = g_RailItemList;
        // The two rail types as the window lists them.
        g_RailItemList = {};
        // Entries 0 and 1 of list 0 are in use. The count of 2 is the bound that makes entry 2 lie
        // beyond the list in the turn test.
        g_RailItemList.Entries[0][0] = {45, 0, 0};
        g_RailItemList.Entries[0][1] = {56, 0, 0};
        g_RailItemList.Counts[0] = 2;
        g_RailWindowChoice = {};
        g_BuildTool = {};
        g_AreaToolActive = 1;
        g_pStructMap = nullptr;
        g_pAreaSelector = &m_AreaSelector;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kRailLayingWindow);
    }
    void TearDown() override
    {
        // The selector pointer refers to a member of this fixture, so it has to be put back before
        // the fixture is destroyed.
        g_RailWindowChoice = m_Choice;
        g_BuildTool = m_Tool;
        g_AreaToolActive = m_AreaActive;
        g_pStructMap = m_Grid;
        g_pAreaSelector = m_Selector;
        g_RailItemList = m_List;
        WindowContentsFixture::TearDown();
    }

    CAreaSelector m_AreaSelector;

private:
    RailItemList m_List{};
    ToolWindowChoice m_Choice{};
    BuildToolRecord m_Tool{};
    int32_t m_AreaActive = 0;
    CStructMap* m_Grid = nullptr;
    CAreaSelector* m_Selector = nullptr;
};

TEST_F(RailWindowCommandsTest, TheModeButtonsSwitchTheModeAndDropTheAreaSelection)
{
    m_AreaSelector.Mode = 1;
    m_AreaSelector.Stage = 1;
    // The mode buttons return false even though they do their work, so the return value does not
    // tell whether anything changed.
    EXPECT_FALSE(HandleRailWindowCommand(231));
    EXPECT_EQ(g_RailWindowChoice.SubMode, 1);
    EXPECT_EQ(g_AreaToolActive, 0);
    EXPECT_EQ(m_AreaSelector.Stage, 0);
    // The first press cleared the flag, so it is raised again to show that the way back to mode 0
    // clears it too.
    g_AreaToolActive = 1;
    EXPECT_FALSE(HandleRailWindowCommand(230));
    EXPECT_EQ(g_RailWindowChoice.SubMode, 0);
    EXPECT_EQ(g_AreaToolActive, 0);
}

TEST_F(RailWindowCommandsTest, TheRailTypeAndTurnActOnlyInLayMode)
{
    struct Case {
        int SubMode;
        int Command;
        bool Handled;
        int Entry;
        int Direction;
    };
    // Each case starts on entry 1 with both turns at 2. In mode 0, 233 and 234 choose entry 0 or
    // 1, while 235, 466 and 501 each turn the chosen entry from 2 to 3. In mode 1 the same
    // commands return false and change nothing.
    const Case cases[] = {
        {0, 234, true, 1, 2}, {0, 233, true, 0, 2}, {0, 235, true, 1, 3},
        {0, 466, true, 1, 3}, {0, 501, true, 1, 3}, {1, 234, false, 1, 2},
        {1, 235, false, 1, 2}, {0, 236, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.SubMode << " command " << c.Command);
        g_RailWindowChoice = {c.SubMode, 0, 1};
        g_RailItemList.Entries[0][0].Direction = 2;
        g_RailItemList.Entries[0][1].Direction = 2;
        EXPECT_EQ(HandleRailWindowCommand(c.Command), c.Handled);
        EXPECT_EQ(g_RailWindowChoice.Entry, c.Entry);
        // The turn is the chosen entry's own; the other keeps its turn.
        EXPECT_EQ(g_RailItemList.Entries[0][1].Direction, c.Direction);
        EXPECT_EQ(g_RailItemList.Entries[0][0].Direction, 2);
    }
    // The turn wraps after the fourth direction.
    g_RailWindowChoice = {};
    // Directions run from 0 to 3, so a turn from 3 gives 0.
    g_RailItemList.Entries[0][0].Direction = 3;
    HandleRailWindowCommand(235);
    EXPECT_EQ(g_RailItemList.Entries[0][0].Direction, 0);
    // A chosen column beyond the list turns nothing.
    g_RailWindowChoice.Entry = 2;
    g_RailItemList.Entries[0][2].Direction = 1;
    // The command still counts as handled although the entry is out of range and its direction
    // stays 1.
    EXPECT_TRUE(HandleRailWindowCommand(235));
    EXPECT_EQ(g_RailItemList.Entries[0][2].Direction, 1);
}

TEST_F(RailWindowCommandsTest, SteppingBackDropsTheAreaThenTheRailThenClosesTheWindow)
{
    auto grid = std::make_unique<CStructMap>();
    g_pStructMap = grid.get();
    // Both commands must walk the same three steps. Each round ends with the window closed, so the
    // next one reopens it and arms the area and the rail again.
    for (int command : {238, 465}) {
        SCOPED_TRACE(command);
        OpenWindow(kRailLayingWindow);
        m_AreaSelector.Mode = 1;
        m_AreaSelector.Stage = 1;
        g_AreaToolActive = 1;
        grid->RailTool.State = 1;
        g_RailWindowChoice.SubMode = 1; // in either mode

        // One press undoes one layer: the area goes first and the started rail stays at state 1.
        EXPECT_TRUE(HandleRailWindowCommand(command));
        EXPECT_EQ(m_AreaSelector.Stage, 0);
        EXPECT_EQ(g_AreaToolActive, 0);
        EXPECT_EQ(grid->RailTool.State, 1);
        EXPECT_TRUE(IsGameWindowOpen(kRailLayingWindow));

        // With no area left, the second press resets the rail and leaves the window open.
        EXPECT_TRUE(HandleRailWindowCommand(command));
        EXPECT_EQ(grid->RailTool.State, 0);
        EXPECT_TRUE(IsGameWindowOpen(kRailLayingWindow));

        // Nothing is left to undo, so the third press closes the window.
        EXPECT_TRUE(HandleRailWindowCommand(command));
        EXPECT_FALSE(IsGameWindowOpen(kRailLayingWindow));
    }
    // The grid is destroyed when the body ends, before TearDown puts the old pointer back, so the
    // global must let go of it here.
    g_pStructMap = nullptr;
}
