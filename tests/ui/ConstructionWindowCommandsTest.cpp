/*
 * Sends command numbers to the construction window's handler and checks both the returned flag and
 * the global state each command leaves behind. The fixture saves the globals, starts from fresh
 * state with the menu bar and the construction window open, and puts the saved values back
 * afterwards. A test sets the sub-mode, tab and entry, issues a command, then reads the choice,
 * the area selector, the message queue or the open windows. A true result means the command was
 * taken; false lets the dispatch go on, even when state has already changed, as with the mode
 * buttons and the first escape. Rows of the drop-down list go to a second handler, which takes
 * them only while the list is open.
 */
#include "ui/ConstructionWindowCommands.h"

#include "core/GameOptions.h"
#include "ui/BuildItemLists.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/windows/game/DropDownList.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kConsCmdAirportTab = 11; // the airport is its first entry
constexpr int kConsCmdHomesTab = 4;

} // namespace

class ConstructionWindowCommandsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Choice = g_ConstructionWindowChoice;
        m_List = g_ConstructionItemList;
        m_Tool = g_BuildTool;
        m_AreaActive = g_AreaToolActive;
        m_Selector = g_pAreaSelector;
        m_Option = g_OptionTable[kOptionAreaVaried];
        m_TabCount = g_ConstructionTabCount;
        m_MapMode = g_MapConstructionMode;
        m_Queue = g_MessageQueue;
        m_Guide = g_GuideList;

        g_MapConstructionMode = 0;
        // The options of map construction read the game's mode (the fixture
        // puts the hooks back).
        g_GameHooks.IsMapConstructionMode = [] { return static_cast<int>(g_MapConstructionMode); };
        g_ConstructionWindowChoice = {};
        g_ConstructionItemList = {};
        // Comes after the clearing, because the tests take item counts, kinds and starting
        // directions from the list this call fills.
        RebuildConstructionItemList();
        g_BuildTool = {};
        g_AreaToolActive = 0;
        m_AreaSelector = CAreaSelector{};
        // The global points into this fixture object for the length of a test, so TearDown has to
        // put the old pointer back before the object is gone.
        g_pAreaSelector = &m_AreaSelector;
        g_OptionTable[kOptionAreaVaried].flag = 0;
        g_ConstructionTabCount = kConstructionGameTabs;
        g_MessageQueue = GameMessageQueue{};
        g_GuideList = GuideListRequest{};
        for (int32_t& flag : g_TimeSpeed.PauseFlags)
            flag = 0;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kConstructionWindow);
    }
    void TearDown() override
    {
        g_ConstructionWindowChoice = m_Choice;
        g_ConstructionItemList = m_List;
        g_BuildTool = m_Tool;
        g_AreaToolActive = m_AreaActive;
        g_pAreaSelector = m_Selector;
        g_OptionTable[kOptionAreaVaried] = m_Option;
        g_ConstructionTabCount = m_TabCount;
        g_MapConstructionMode = m_MapMode;
        g_MessageQueue = m_Queue;
        g_GuideList = m_Guide;
        WindowContentsFixture::TearDown();
    }

    // Whether the airport's reminder is waiting, and clears the queue.
    static bool TakeAirportHint()
    {
        // All four values must match in one slot: active 1, group 1, id 33 and 7000 ms. The queue
        // is emptied whether or not the reminder was found, so a call whose result is dropped
        // simply clears earlier messages.
        bool found = false;
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            found = found || (slot.active == 1 && slot.group == 1 && slot.id == 33 && slot.displayMs == 7000);
        g_MessageQueue = GameMessageQueue{};
        return found;
    }
    // An area selection with its first corner clicked.
    void SelectionUnderWay()
    {
        // Later checks read Stage back: 0 means the command dropped the corner, 1 means it left
        // the selection alone.
        m_AreaSelector.Mode = 1;
        m_AreaSelector.Stage = 1;
    }

    CAreaSelector m_AreaSelector;

private:
    ConstructionWindowChoice m_Choice{};
    ConstructionItemList m_List{};
    BuildToolRecord m_Tool{};
    int32_t m_AreaActive = 0;
    CAreaSelector* m_Selector = nullptr;
    GameOptionEntry m_Option{};
    int32_t m_TabCount = 0;
    int32_t m_MapMode = 0;
    GameMessageQueue m_Queue{};
    GuideListRequest m_Guide{};
};

TEST_F(ConstructionWindowCommandsTest, TheModeButtonsSwitchTheModeAndDropTheAreaSelection)
{
    // 263 goes first because the fixture starts in sub-mode 0, where 262 would pass without
    // changing anything. The sub-mode is the command less 262, so the two passes give 1 and then
    // 0.
    for (int command : {263, 262}) {
        SCOPED_TRACE(command);
        SelectionUnderWay();
        g_AreaToolActive = 1;
        // The dispatch goes on after a mode button.
        EXPECT_FALSE(HandleConstructionWindowCommand(command));
        EXPECT_EQ(g_BuildTool.ConstructionSubMode, command - 262);
        EXPECT_EQ(g_AreaToolActive, 0);
        EXPECT_EQ(m_AreaSelector.Stage, 0);
    }
}

TEST_F(ConstructionWindowCommandsTest, TheTabsShownAreChosenInBuildModeOnly)
{
    struct Case {
        int TabCount;
        int Mode;
        int Command;
        bool Taken;
    };
    // Tab commands count from 265, so the last one taken is 265 + TabCount - 1: 276 with 12 tabs
    // and 279 with 15. That is why 277 is refused in the first group and taken in the second. In
    // sub-mode 1 even 270, well within the range, is refused.
    const Case cases[] = {
        {12, 0, 265, true},  {12, 0, 276, true},  {12, 0, 277, false}, {12, 0, 279, false},
        {15, 0, 279, true},  {15, 0, 277, true},  {15, 1, 270, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TabCount << " tabs, mode " << c.Mode << ", command " << c.Command);
        g_ConstructionTabCount = c.TabCount;
        g_BuildTool.ConstructionSubMode = c.Mode;
        // Tab 3 marks an untouched choice; the accepted commands lead to tabs 0, 11, 14 and 12, so
        // none of them can be mistaken for it.
        g_ConstructionWindowChoice.Tab = 3;
        SelectionUnderWay();
        EXPECT_EQ(HandleConstructionWindowCommand(c.Command), c.Taken);
        EXPECT_EQ(g_ConstructionWindowChoice.Tab, c.Taken ? c.Command - 265 : 3);
        // Changing the tab drops the area selection's corner.
        EXPECT_EQ(m_AreaSelector.Stage, c.Taken ? 0 : 1);
    }
    // The tab that starts on the airport reminds the player of its approach.
    g_ConstructionTabCount = 12;
    // The last case left sub-mode 1, in which the tab commands below would be refused.
    g_BuildTool.ConstructionSubMode = 0;
    // Command 276 among the cases already chose tab 11, so its reminder must be cleared before the
    // homes tab is checked for having none.
    TakeAirportHint();
    HandleConstructionWindowCommand(265 + kConsCmdHomesTab);
    EXPECT_FALSE(TakeAirportHint());
    HandleConstructionWindowCommand(265 + kConsCmdAirportTab);
    EXPECT_TRUE(TakeAirportHint());
}

TEST_F(ConstructionWindowCommandsTest, APreviewClickStepsThroughTheTabsItems)
{
    g_ConstructionWindowChoice.Tab = 0; // three factories
    std::vector<int> seen;
    // Four clicks on three items pass the end once: from entry 0 to 1, 2, back to 0, then 1.
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(HandleConstructionWindowCommand(kConstructionPreviewPart));
        seen.push_back(g_ConstructionWindowChoice.Entry[0]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    // An entry out of the list starts again at the first.
    g_ConstructionWindowChoice.Entry[0] = -4;
    HandleConstructionWindowCommand(kConstructionPreviewPart);
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[0], 0);
    g_ConstructionWindowChoice.Entry[0] = 30;
    HandleConstructionWindowCommand(kConstructionPreviewPart);
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[0], 0);
    // The superstructures tab steps onto the airport.
    g_ConstructionWindowChoice.Tab = kConsCmdAirportTab;
    // The step from entry 1 wraps to 0, where the airport is. The reminder therefore follows the
    // entry reached by a click as well as the choice of a tab.
    g_ConstructionWindowChoice.Entry[kConsCmdAirportTab] = 1;
    TakeAirportHint();
    HandleConstructionWindowCommand(kConstructionPreviewPart);
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[kConsCmdAirportTab], 0);
    EXPECT_TRUE(TakeAirportHint());
    // In remove mode the click goes on to the rest of the dispatch.
    g_BuildTool.ConstructionSubMode = 1;
    EXPECT_FALSE(HandleConstructionWindowCommand(kConstructionPreviewPart));
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[kConsCmdAirportTab], 0);
}

TEST_F(ConstructionWindowCommandsTest, TurningTheChosenItemUnlessAnAreaIsBeingFilled)
{
    struct Case {
        const char* Name;
        int Command;
        int MapMode;
        int AreaActive;
        bool Option;
        bool Turns;
    };
    // The turn is held back only when map construction, an active area tool and the option all
    // come together. Three of the turning cases each lack exactly one of these: the right click
    // has the option off, the game has map mode 0, and the last has no active area.
    const Case cases[] = {
        {"turn button", 280, 0, 0, false, true},
        {"Tab key", 466, 0, 0, false, true},
        {"right click on the map", 501, 1, 1, false, true},
        {"area filled while a map is built", 280, 1, 1, true, false},
        {"the option in a game", 466, 0, 1, true, true},
        {"the option without an area", 501, 1, 0, true, true},
    };
    g_ConstructionWindowChoice.Tab = kConsCmdHomesTab;
    g_ConstructionWindowChoice.Entry[kConsCmdHomesTab] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildItemEntry& entry = g_ConstructionItemList.Entries[kConsCmdHomesTab][2];
        // Starting from 3 shows the wrap: a turned entry goes to 0, one held back stays at 3. It
        // is set again for each case because the turn before has changed it.
        entry.Direction = 3;
        g_MapConstructionMode = c.MapMode;
        g_AreaToolActive = c.AreaActive;
        g_OptionTable[kOptionAreaVaried].flag = c.Option ? 1 : 0;
        SelectionUnderWay();
        // The command counts as taken even when the turn is held back, so only the direction and
        // the corner tell the cases apart.
        EXPECT_TRUE(HandleConstructionWindowCommand(c.Command));
        EXPECT_EQ(entry.Direction, c.Turns ? 0 : 3);
        EXPECT_EQ(m_AreaSelector.Stage, c.Turns ? 0 : 1);
        // Only the chosen entry turns.
        EXPECT_EQ(g_ConstructionItemList.Entries[kConsCmdHomesTab][1].Direction, 0);
    }
}

TEST_F(ConstructionWindowCommandsTest, TheNameBoxOpensTheBuildingListWhoseRowsChooseTheItem)
{
    g_ConstructionWindowChoice.Tab = kConsCmdHomesTab;
    g_ConstructionWindowChoice.Entry[kConsCmdHomesTab] = 1;
    EXPECT_TRUE(HandleConstructionWindowCommand(kConstructionNamePart));
    EXPECT_TRUE(IsGameWindowOpen(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourceWindow, kConstructionWindow);
    EXPECT_EQ(g_GuideList.sourcePart, kConstructionNamePart);
    // The count is read from the list, so the row checks below hold for whatever number of homes
    // the rebuild produced.
    const int count = g_ConstructionItemList.Counts[kConsCmdHomesTab];
    EXPECT_EQ(g_GuideList.rowCount, count);
    EXPECT_EQ(g_GuideList.current, 1);

    // The list hangs under the box with the tab's items by name.
    const DropDownLayout list = LayoutDropDownList(100, 259, 300);
    ASSERT_TRUE(list.Known);
    EXPECT_TRUE(list.Recomputed);
    ASSERT_EQ(list.RowCount, count);
    // Asserted rather than expected, since the loop below indexes Rows up to count.
    ASSERT_EQ(list.Rows.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BuildItemEntry& item = g_ConstructionItemList.Entries[kConsCmdHomesTab][i];
        const DropDownRow& row = list.Rows[static_cast<size_t>(i)];
        // Row 1 carries the mark because entry 1 was the chosen one when the box was clicked.
        EXPECT_EQ(row.Marked, i == 1) << i;
        // The first row lies 2 below the 300 passed in and each further row 17 lower: 302, 319,
        // 336.
        EXPECT_EQ(row.Y, 302 + 17 * i) << i;
        EXPECT_EQ(row.Kind, DropDownValueKind::Text);
        EXPECT_EQ(row.Text, g_StructureNames[item.Kind][item.Sub].DisplayName) << i;
        // The text position is 252 for every row; the 160 in it equals 259 - 100 + 1, the span of
        // the first two arguments with both ends counted.
        EXPECT_EQ(row.TextX, 100 + 160 - 8);
    }

    // A second click on the box leaves the open list as it is.
    g_GuideList.current = 4;
    EXPECT_TRUE(HandleConstructionWindowCommand(kConstructionNamePart));
    EXPECT_EQ(g_GuideList.current, 4);

    // A row past the tab's items is not taken; a row within them is.
    EXPECT_FALSE(HandleConstructionBuildingRow(kCmdGuideRowBase + count));
    EXPECT_TRUE(IsGameWindowOpen(kDropDownWindow));
    // Rows are numbered from kCmdGuideRowBase, so base + count - 1 is the last valid one and base
    // + count, sent above, the first refused. A refused row leaves the list open; an accepted one
    // stores the entry and closes it.
    EXPECT_TRUE(HandleConstructionBuildingRow(kCmdGuideRowBase + count - 1));
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[kConsCmdHomesTab], count - 1);
    EXPECT_FALSE(IsGameWindowOpen(kDropDownWindow));
    // With the list closed rows are someone else's.
    EXPECT_FALSE(HandleConstructionBuildingRow(kCmdGuideRowBase));
    EXPECT_EQ(g_ConstructionWindowChoice.Entry[kConsCmdHomesTab], count - 1);

    // Choosing the airport from the list brings its reminder.
    g_ConstructionWindowChoice.Tab = kConsCmdAirportTab;
    // Starting at entry 1 makes row 0 a real change to the airport.
    g_ConstructionWindowChoice.Entry[kConsCmdAirportTab] = 1;
    HandleConstructionWindowCommand(kConstructionNamePart);
    // Clears the queue after the list is opened, so that a reminder found below can come only from
    // choosing the row.
    TakeAirportHint();
    EXPECT_TRUE(HandleConstructionBuildingRow(kCmdGuideRowBase));
    EXPECT_TRUE(TakeAirportHint());

    // A current tab outside the list has no rows and opens nothing.
    g_ConstructionWindowChoice.Tab = 20;
    const DropDownLayout none = LayoutDropDownList(100, 259, 300);
    EXPECT_EQ(none.RowCount, 0);
    // Closed explicitly, so the final check speaks only of the click. That click is still taken
    // although nothing opens.
    ShowGameWindow(kDropDownWindow, 0);
    EXPECT_TRUE(HandleConstructionWindowCommand(kConstructionNamePart));
    EXPECT_FALSE(IsGameWindowOpen(kDropDownWindow));
}

TEST_F(ConstructionWindowCommandsTest, EscapeDropsTheAreaCornerFirstThenClosesTheWindow)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        g_BuildTool.ConstructionSubMode = mode;
        // The pass before ended with the window closed, so each sub-mode needs it opened again.
        OpenWindow(kConstructionWindow);
        SelectionUnderWay();
        g_AreaToolActive = 1;
        // The first escape drops the corner and the area tool but reports false and leaves the
        // window open. The second finds Stage 0 and closes the window, which it reports as taken.
        EXPECT_FALSE(HandleConstructionWindowCommand(465));
        EXPECT_EQ(m_AreaSelector.Stage, 0);
        EXPECT_EQ(g_AreaToolActive, 0);
        EXPECT_TRUE(IsGameWindowOpen(kConstructionWindow));
        EXPECT_TRUE(HandleConstructionWindowCommand(465));
        EXPECT_FALSE(IsGameWindowOpen(kConstructionWindow));
    }
    // Without a selector the window closes at once.
    OpenWindow(kConstructionWindow);
    g_pAreaSelector = nullptr;
    EXPECT_TRUE(HandleConstructionWindowCommand(465));
    EXPECT_FALSE(IsGameWindowOpen(kConstructionWindow));
}

// A tool window that closes, by its own escape or from anywhere else,
// leaves no area tool behind: the next window starts with the item's own
// cursor and a single placement.
TEST_F(ConstructionWindowCommandsTest, ClosingAToolWindowSwitchesTheAreaSelectionOff)
{
    // The windows are closed through ShowGameWindow, not through a command, so the reset has to
    // belong to the closing itself. It must clear Mode with a corner set and without one.
    for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow}) {
        for (int stage : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "window " << id << " stage " << stage);
            OpenWindow(id);
            m_AreaSelector.Mode = 1;
            m_AreaSelector.Stage = stage;
            ShowGameWindow(id, 0);
            EXPECT_EQ(m_AreaSelector.Mode, 0);
            EXPECT_EQ(m_AreaSelector.Stage, 0);
        }
    }
    // The window's own escape, once the corner is dropped.
    OpenWindow(kConstructionWindow);
    m_AreaSelector.Mode = 1;
    // With no corner to drop, a single escape closes the window, and Mode goes to 0 through that
    // closing.
    m_AreaSelector.Stage = 0;
    EXPECT_TRUE(HandleConstructionWindowCommand(465));
    EXPECT_EQ(m_AreaSelector.Mode, 0);
    // Other windows leave the selection alone.
    OpenWindow(kTerrainWindow);
    // The closing above cleared Mode, so it is set again to have something the terrain window
    // could wrongly reset.
    m_AreaSelector.Mode = 1;
    ShowGameWindow(kTerrainWindow, 0);
    EXPECT_EQ(m_AreaSelector.Mode, 1);
}

TEST_F(ConstructionWindowCommandsTest, OpeningShowsTheTabsOfTheGamesModeAndRemindsOfAChosenAirport)
{
    struct Case {
        int MapMode;
        int Tab;
        int TabCount;
        bool Hint;
    };
    // The number of tabs depends on the map mode alone, 12 in a game and 15 in map construction,
    // while the reminder depends on the chosen tab, whose entry is still 0 from SetUp.
    const Case cases[] = {{0, kConsCmdHomesTab, 12, false}, {1, kConsCmdHomesTab, 15, false},
                          {0, kConsCmdAirportTab, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.MapMode << " tab " << c.Tab);
        g_MapConstructionMode = c.MapMode;
        g_ConstructionWindowChoice.Tab = c.Tab;
        // 3 is neither expected count, so an opening that failed to write the number of tabs would
        // be noticed.
        g_ConstructionTabCount = 3;
        ApplyConstructionWindowOpening();
        EXPECT_EQ(g_ConstructionTabCount, c.TabCount);
        EXPECT_EQ(TakeAirportHint(), c.Hint);
    }
}
