// The file menu and the file pages: the slot a request acts on, the
// questions before a running game is lost, the save and delete requests,
// the registration page's settings.
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "sim/Loans.h"
#include "core/Weather.h"
#include "tests/support/FinanceSnapshot.h"
#include "tests/support/SimClockSnapshot.h"
#include "ui/FileCommands.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/windows/game/FilePageState.h"

#include "core/GameOptions.h"
#include "support/KeptGlobals.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {


// Drives the file pages by command number, with slots that exist only as entries in
// g_SlotPreviews. The numbers recur: 168 and up choose a visible row, 461 is the main button and
// also the yes of an open question, 462 asks to delete, 464 goes back and 465 closes.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file pages' lists and requests, and the interface's frame
        // state the commands write.
        m_Kept.Keep(g_NewGameSource, g_RegisterListShown, g_RegisterEditField, g_NewGameListSelectedRow,
                    g_NewGameListFirstRow, g_RegisteredListSelectedRow, g_RegisteredListFirstRow,
                    g_SaveListSelectedRow, g_SaveListFirstRow, g_FilePageStartRequest, g_SlotSaveRequest,
                    g_SlotDeleteRequest, g_GameStartRequest, g_ConfirmRequest, g_WarningRequest, g_GuideList,
                    g_CurrentSlot, g_CurrentSlotKind, g_BenchmarkRunRequest, g_FileListRows, g_UiDrawOffsetY,
                    g_UiCommand, g_HeldPart, g_InGameUi, g_MapConstructionMode, g_SandboxMode,
                    g_TextInputTarget);
        m_Clock.Take();
        m_Header = g_GameHeader;
        m_Weather = g_Weather;
        CopyWindowDefaults();
        // A cleared preview is what makes a slot count as empty, so the tests need no files;
        // Present does the opposite.
        for (int slot = 0; slot < kSlotCount; ++slot)
            ClearSlotPreview(slot);
        ClearGameMessages();
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        g_InGameUi = 1;
        g_MapConstructionMode = 0;
        g_BenchmarkRunRequest = 2;
        g_FileListRows = 5;
        g_UiDrawOffsetY = 0;
        g_UiCommand = 0;
        g_HeldPart = 0;
        g_NewGameSource = 0;
        g_RegisterListShown = 0;
        g_NewGameListSelectedRow = g_NewGameListFirstRow = 0;
        g_RegisteredListSelectedRow = g_RegisteredListFirstRow = 0;
        g_SaveListSelectedRow = g_SaveListFirstRow = 0;
        g_FilePageStartRequest = g_SlotSaveRequest = g_SlotDeleteRequest = 0;
        g_GameStartRequest = 0;
        g_ConfirmRequest = {};
        g_WarningRequest = {};
        g_GuideList = {0, 0, 0, 1};
        g_CurrentSlot = 0;
        g_CurrentSlotKind = 0;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        for (int slot = 0; slot < kSlotCount; ++slot)
            ClearSlotPreview(slot);
        ClearGameMessages();
        g_GameHeader = m_Header;
        g_Weather = m_Weather;
        m_Clock.Restore();
        g_InGameUi = 0;
        g_MapConstructionMode = 0;
        g_SandboxMode = 0;
        g_FilePageStartRequest = g_SlotSaveRequest = g_SlotDeleteRequest = 0;
        g_GameStartRequest = 0;
        g_TextInputTarget = nullptr;
        g_CurrentSlot = 0;
        g_CurrentSlotKind = 0;
    }

    static void Present(int slot, bool damaged = false)
    {
        g_SlotPreviews[slot].Present = 1;
        g_SlotPreviews[slot].Damaged = damaged ? 1 : 0;
    }
    // One frame's command as the dispatcher receives it.
    static void Command(int command)
    {
        // The dispatcher gets the number as an argument and in g_UiCommand as well. The global is
        // emptied again so that the next command of a test does not find the last one there.
        g_UiCommand = command;
        DispatchUiCommand(command, true);
        g_UiCommand = 0;
    }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    // Looks at the front entry alone, so a message queued behind another is not seen, and a test
    // has to clear the queue before it looks for a later one.
    static bool MessageQueued(int group, int id)
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active != 0 && front.group == group && front.id == id;
    }

private:
    KeptGlobals m_Kept;
    SimClockSnapshot m_Clock;
    // Not named again in the class, so whatever it does happens in its constructor and destructor;
    // unlike m_Clock it needs no call.
    FinanceSnapshot m_Finance;
    GameHeader m_Header{};
    WeatherState m_Weather{};
};

// Save into an occupied slot is refused, a delete asks, its yes raises the
// request; once the slot is empty the same button saves.
TEST_F(FileCommandsTest, SavePageRefusesAnOccupiedSlotThenDeletesAndSaves)
{
    Present(30);
    ShowGameWindow(kFileMenuWindow, 1);
    Command(kCmdSaveGame);
    ASSERT_TRUE(Open(kFileSavePage));
    EXPECT_EQ(g_CurrentSlotKind, 2);
    EXPECT_EQ(g_CurrentSlot, 30);

    // The same command refuses, confirms or saves, depending on the state. Here the slot is taken,
    // so a message appears and no request is raised. Further down it answers the open question
    // and, with the slot empty, asks for the save.
    Command(461);
    EXPECT_TRUE(MessageQueued(2, 33));
    EXPECT_EQ(g_MessageQueue.entries[0].displayMs, 7000);
    EXPECT_EQ(g_SlotSaveRequest, 0);
    EXPECT_FALSE(Open(kWarningWindow));

    Command(462);
    ASSERT_TRUE(Open(kConfirmWindow));
    EXPECT_EQ(g_ConfirmRequest.kind, 40);
    EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
    EXPECT_EQ(g_ConfirmRequest.messageId, 19);
    // The list stands still while the question is open.
    Command(169);
    // Command 169 is the second row and would otherwise have moved the choice to 31. The delete
    // request is a bare flag without a slot number, so the choice must not move under the
    // question.
    EXPECT_EQ(g_CurrentSlot, 30);
    Command(461);
    EXPECT_EQ(g_SlotDeleteRequest, 1);
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_EQ(g_SlotSaveRequest, 0);

    // The pending game commands delete the file and reopen the page.
    g_SlotDeleteRequest = 0;
    // The test does by hand what the handling of the request would do, then closes and reopens the
    // page before the button is pressed again.
    ClearSlotPreview(30);
    ShowGameWindow(kFileSavePage, 0);
    ShowGameWindow(kFileSavePage, 1);
    ClearGameMessages();
    Command(461);
    EXPECT_EQ(g_SlotSaveRequest, 1);
    EXPECT_TRUE(Open(kWarningWindow));
    EXPECT_EQ(g_WarningRequest.messageGroup, 2);
    EXPECT_EQ(g_WarningRequest.style, 1);
    EXPECT_EQ(g_WarningRequest.messageId, 38);
    EXPECT_FALSE(g_MessageQueue.entries[0].active);
}

TEST_F(FileCommandsTest, MapConstructionSavesIntoMapSlotsWithTheirOwnMessages)
{
    g_MapConstructionMode = 1;
    Present(72);
    ShowGameWindow(kFileMenuWindow, 1);
    Command(kCmdSaveMap);
    ASSERT_TRUE(Open(kFileSavePage));
    Command(170); // the third row
    EXPECT_EQ(g_CurrentSlotKind, 3);
    EXPECT_EQ(g_CurrentSlot, 72);
    Command(461);
    EXPECT_TRUE(MessageQueued(2, 34));
    Command(462);
    EXPECT_EQ(g_ConfirmRequest.messageId, 20);
}

// Each load page: the slot it names, the question it asks in a game, and
// the request it raises at once on the title screen.
TEST_F(FileCommandsTest, LoadPagesAskInGameAndLoadAtOnceOnTheTitle)
{
    // One menu entry with the slot and question it should lead to. The slot is the base of the
    // kind plus row 3: bases 0, 10, 30 and 70 give 3, 13, 33 and 73. The new-map page names 110
    // even with that row.
    struct Case {
        int Construction;
        int MenuCommand;
        int Page;
        int Kind;
        int Slot; // with the fourth row selected
        int Message;
    };
    const Case cases[] = {
        {0, kCmdNewGameMaps, kFileNewGamePage, 0, 3, 28},
        {0, kCmdRegisteredGames, kFileNewGamePage, 1, 13, 28},
        {0, kCmdOpenGame, kFileOpenPage, 2, 33, 27},
        {1, kCmdNewMap, kFileNewMapPage, 4, 110, 29},
        {1, kCmdModifyRegistered, kFileModifyGamePage, 1, 13, 30},
        {1, kCmdOpenMap, kFileOpenPage, 3, 73, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        // The page is opened as in a game both times, and g_InGameUi changes just before the
        // button is pressed, so the two passes differ in the question and not in the way to the
        // page.
        for (int inGame = 1; inGame >= 0; --inGame) {
            CopyWindowDefaults();
            g_FilePageStartRequest = 0;
            g_GameStartRequest = 0;
            g_InGameUi = 1;
            g_MapConstructionMode = c.Construction;
            ShowGameWindow(kFileMenuWindow, 1);
            Command(c.MenuCommand);
            ASSERT_TRUE(Open(c.Page));
            Command(171);
            EXPECT_EQ(g_CurrentSlotKind, c.Kind);
            EXPECT_EQ(g_CurrentSlot, c.Slot);

            // Nothing for a missing or damaged slot.
            ClearSlotPreview(c.Slot);
            g_InGameUi = inGame;
            Command(461);
            // Three states of the same slot in turn: missing, damaged, then good. The first two
            // must raise nothing, or a start would be requested for a slot that cannot be loaded.
            Present(c.Slot, true);
            Command(461);
            EXPECT_FALSE(Open(kConfirmWindow));
            EXPECT_EQ(g_FilePageStartRequest, 0);

            Present(c.Slot);
            Command(461);
            if (inGame) {
                ASSERT_TRUE(Open(kConfirmWindow));
                // The kind of this question is the page's own id; the questions to delete a slot
                // or to end the game use 40, 41 and 42 instead.
                EXPECT_EQ(g_ConfirmRequest.kind, c.Page);
                EXPECT_EQ(g_ConfirmRequest.messageId, c.Message);
                EXPECT_EQ(g_FilePageStartRequest, 0);
                Command(461);
            }
            EXPECT_EQ(g_FilePageStartRequest, 1);
            EXPECT_EQ(g_GameStartRequest, 1);
            EXPECT_EQ(g_CurrentSlot, c.Slot);
            ClearSlotPreview(c.Slot);
        }
    }
}

TEST_F(FileCommandsTest, NewGameMapListPullsALongerSelectionOntoTheLastMap)
{
    g_FileListRows = 5;
    // Row 12 is past the last map, row 9. The selection drops to 9 and the first visible row to 5,
    // so that the five visible rows are 5 to 9 and the selection is the bottom one.
    g_NewGameListSelectedRow = 12;
    g_NewGameListFirstRow = 10;
    ShowGameWindow(kFileMenuWindow, 1);
    Command(kCmdNewGameMaps);
    EXPECT_EQ(g_NewGameListSelectedRow, 9);
    EXPECT_EQ(g_NewGameListFirstRow, 5);
    EXPECT_EQ(g_CurrentSlotKind, 0);
    EXPECT_EQ(g_CurrentSlot, 9);

    // A row below the visible rows chooses nothing; a visible one its entry.
    Command(168 + 5);
    EXPECT_EQ(g_CurrentSlot, 9);
    // Rows are counted from the first visible one, so 5 plus 1 gives slot 6. The command before
    // it, for row 5, lies outside the visible rows 0 to 4.
    Command(168 + 1);
    EXPECT_EQ(g_CurrentSlot, 6);
}

TEST_F(FileCommandsTest, BackAndCloseReturnToTheMenuInGameAndToTheTitleOutside)
{
    struct Case {
        int InGame;
        int Command;
        int MenuOpen;
        int TitleOpen;
    };
    // Back (464) leads one level up: to the menu, which stayed open in a game, or to the title
    // outside one. Close (465) leaves neither open.
    const Case cases[] = {{1, 464, 1, 0}, {1, 465, 0, 0}, {0, 464, 0, 1}, {0, 465, 0, 0}};
    for (const Case& c : cases) {
        CopyWindowDefaults();
        g_InGameUi = c.InGame;
        if (c.InGame)
            ShowGameWindow(kFileMenuWindow, 1);
        g_GameWindows[kFileMenuWindow].slideX = 7;
        ShowGameWindow(kFileOpenPage, 1);
        Command(c.Command);
        EXPECT_FALSE(Open(kFileOpenPage));
        EXPECT_EQ(Open(kFileMenuWindow), c.MenuOpen != 0);
        EXPECT_EQ(Open(kTitleWindow), c.TitleOpen != 0);
    }
}

TEST_F(FileCommandsTest, EndPageAsksAndItsYesReturnsToTheTitleThroughAFadedRun)
{
    ShowGameWindow(kFileMenuWindow, 1);
    Command(kCmdEndGame);
    ASSERT_TRUE(Open(kFileEndPage));
    // Ending asks first, and the next 461 is the yes. That yes leaves the game's interface and
    // takes the run request from the 2 of SetUp to 0.
    Command(461);
    ASSERT_TRUE(Open(kConfirmWindow));
    EXPECT_EQ(g_ConfirmRequest.kind, 41);
    EXPECT_EQ(g_ConfirmRequest.messageId, 32);
    Command(461);
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_FALSE(Open(kFileEndPage));
    EXPECT_EQ(g_InGameUi, 0);
    EXPECT_EQ(g_BenchmarkRunRequest, 0);
    EXPECT_TRUE(Open(kTitleWindow));
    // The program that was started into the game opens its page again
    // once the title is back.
    EXPECT_EQ(g_TitlePageRequest, 1);
    // These two globals are not among those handed to m_Kept in SetUp, so the test puts them back
    // itself.
    g_TitlePageRequest = 0;
    g_TitleHold = 0;
}

TEST_F(FileCommandsTest, RegistrationListRegistersIntoEmptySlotsAndDeletesAfterAsking)
{
    g_MapConstructionMode = 1;
    ShowGameWindow(kFileMenuWindow, 1);
    Command(kCmdRegister);
    ASSERT_TRUE(Open(kFileRegisterPage));
    EXPECT_EQ(g_CurrentSlotKind, 1);
    EXPECT_EQ(g_CurrentSlot, 10);
    // Switches the page from the settings to the list of registered games. The row commands after
    // it choose slots from 10 up, so 169 gives 11.
    Command(456);
    Command(169);
    EXPECT_EQ(g_CurrentSlot, 11);
    Present(11);
    Command(461);
    EXPECT_TRUE(MessageQueued(2, 35));
    EXPECT_EQ(g_SlotSaveRequest, 0);
    Command(462);
    EXPECT_EQ(g_ConfirmRequest.kind, 42);
    EXPECT_EQ(g_ConfirmRequest.messageId, 21);
    Command(461);
    EXPECT_EQ(g_SlotDeleteRequest, 1);
    // Back to the first row, slot 10. Slot 11 still has its preview, because the request above is
    // a flag and nothing in this test carries the deletion out.
    Command(168);
    ClearSlotPreview(10);
    Command(461);
    EXPECT_EQ(g_SlotSaveRequest, 1);
    EXPECT_TRUE(Open(kWarningWindow));
    Command(464);
    EXPECT_EQ(g_RegisterListShown, 0);
    EXPECT_EQ(g_CurrentSlot, 10);
}

TEST_F(FileCommandsTest, RegistrationNameFieldsEditTheHeaderBuffers)
{
    g_MapConstructionMode = 1;
    ShowGameWindow(kFileRegisterPage, 1);
    struct Case {
        int Part;
        const char16_t* Buffer;
        int MaxChars;
        int EditField;
    };
    // The buffers are compared by address: the text input has to write straight into the header,
    // with 14 characters for the names and 80 for the description.
    const Case cases[] = {{447, g_GameHeader.GameName, 14, 1},
                          {448, g_GameHeader.CityName, 14, 2},
                          {449, g_GameHeader.CompanyName, 14, 3},
                          {455, g_GameHeader.Description, 80, 4}};
    for (const Case& c : cases) {
        // Closed first, so that the check at the end of the pass shows this command opened the
        // window and not the one before.
        ShowGameWindow(kTextInputWindow, 0);
        Command(c.Part);
        EXPECT_EQ(g_TextInputTarget, c.Buffer);
        EXPECT_EQ(g_TextInputMaxChars, c.MaxChars);
        EXPECT_EQ(g_RegisterEditField, c.EditField);
        EXPECT_TRUE(Open(kTextInputWindow));
    }
    ShowGameWindow(kTextInputWindow, 0);
    g_RegisterEditField = 0;
}

// Rows of the guide lists that window 42's fields open, one after another
// as a user would pick them.
TEST_F(FileCommandsTest, RegistrationRowsSetTheStartDateWeatherAndFunds)
{
    // A field of the page and the row chosen in the list it opens, counted from 0.
    struct Pick {
        int Part;
        int Row;
    };
    struct Case {
        const char* Name;
        GameDateRecord Start;
        int32_t Weather;
        std::vector<Pick> Picks;
        int32_t Year, Month, Day;
        int32_t WeatherAfter;
    };
    // Month row 2 is March, day row 30 is the 31st and year row 39 is 2039. The 31st becomes 29
    // when February 2008 is chosen and 28 in 2009. Snow, kind 3, holds in January and December.
    // Moving to March turns snow already set into rain, kind 2, while choosing snow in March gives
    // clear, kind 0.
    const Case cases[] = {
        {"January to March turns snow into rain", {2010, 1, 15, 7, 30, 0, 0, 0}, 3, {{452, 2}}, 2010, 3, 15, 2},
        {"snow stays in December", {2010, 1, 15, 7, 30, 0, 0, 0}, 3, {{452, 11}}, 2010, 12, 15, 3},
        {"day 31 then February of a leap year", {2008, 1, 10, 7, 30, 0, 0, 0}, 0, {{453, 30}, {452, 1}}, 2008, 2, 29, 0},
        {"day 31 then February", {2009, 1, 10, 7, 30, 0, 0, 0}, 0, {{453, 30}, {452, 1}}, 2009, 2, 28, 0},
        {"year row", {2009, 5, 10, 7, 30, 0, 0, 0}, 1, {{451, 39}}, 2039, 5, 10, 1},
        {"snow chosen in March is clear", {2009, 3, 10, 7, 30, 0, 0, 0}, 1, {{454, 3}}, 2009, 3, 10, 0},
        {"snow chosen in January", {2009, 1, 10, 7, 30, 0, 0, 0}, 1, {{454, 3}}, 2009, 1, 10, 3},
    };
    g_MapConstructionMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CopyWindowDefaults();
        ShowGameWindow(kFileRegisterPage, 1);
        GameDate = c.Start;
        g_Weather.Kind = c.Weather;
        for (const Pick& p : c.Picks) {
            g_GuideList = {0, 0, 0, 1};
            Command(p.Part);
            ASSERT_TRUE(Open(kDropDownWindow));
            EXPECT_EQ(g_GuideList.sourceWindow, kFileRegisterPage);
            EXPECT_EQ(g_GuideList.sourcePart, p.Part);
            Command(kCmdGuideRowBase + p.Row);
            EXPECT_FALSE(Open(kDropDownWindow));
        }
        EXPECT_EQ(GameDate.Year, c.Year);
        EXPECT_EQ(GameDate.Month, c.Month);
        EXPECT_EQ(GameDate.Day, c.Day);
        EXPECT_EQ(g_Weather.Kind, c.WeatherAfter);
        // The header's start date has to follow the game date, and the hour and minute, 7:30, pass
        // through untouched.
        EXPECT_EQ(g_GameHeader.StartDate.Year, c.Year);
        EXPECT_EQ(g_GameHeader.StartDate.Month, c.Month);
        EXPECT_EQ(g_GameHeader.StartDate.Day, c.Day);
        EXPECT_EQ(g_GameHeader.StartDate.Hour, 7);
        EXPECT_EQ(g_GameHeader.StartDate.Minute, 30);
    }
}

TEST_F(FileCommandsTest, RegistrationRowOutsideItsListLeavesTheListOpen)
{
    g_MapConstructionMode = 1;
    ShowGameWindow(kFileRegisterPage, 1);
    GameDate = {2009, 4, 10, 7, 0, 0, 0, 0};
    Command(452);
    // Rows 0 to 11 are the months, so row 12 has no entry; nothing is set and the list waits for
    // another choice.
    Command(kCmdGuideRowBase + 12);
    EXPECT_TRUE(Open(kDropDownWindow));
    EXPECT_EQ(GameDate.Month, 4);

    // Any other command while the list is open settles the date all the same.
    GameDate.Day = 31;
    // April has 30 days, so the 31 written directly into the date comes down to 30, in the game
    // date and in the header, although the command itself belongs to a name field.
    Command(447);
    EXPECT_EQ(GameDate.Day, 30);
    EXPECT_EQ(g_GameHeader.StartDate.Day, 30);
    ShowGameWindow(kTextInputWindow, 0);
}

// Closing the registration page's settings drops the loans that the moved
// start date has put out of range, whether the file menu, which stays open
// beside its pages, takes the command or the page does; the list's close
// and the menu's other buttons keep them.
TEST_F(FileCommandsTest, RegistrationCloseDropsLoansOutOfRangeOfTheStartDate)
{
    // How the page was opened, what is pressed, and whether that drops loans. Closing the settings
    // does so by either route, while closing the list or moving to another page must leave the
    // three records as they were.
    struct Case {
        const char* What;
        bool MenuOpen;
        bool ListShown;
        int Command;
        bool Dropped;
    } const cases[] = {
        {"settings, menu open", true, false, 465, true},
        {"settings, page alone", false, false, 465, true},
        {"list, menu open", true, true, 465, false},
        {"another page chosen", true, false, kCmdOpenMap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        CopyWindowDefaults();
        g_MapConstructionMode = 1;
        GameDate = {2010, 5, 10, 9, 0, 0, 0, 0};
        std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
        // The start date is 10 May 2010, and of the three loans just the last is in force that
        // day. The principals differ so that the checks can tell which record ends up where.
        g_LoanRecords[0] = LoanRecord{1, 0, 100'000'000, 1'000'000, 2010, 5, 10, 0}; // matured today
        g_LoanRecords[1] = LoanRecord{1, 0, 200'000'000, 2'000'000, 2012, 5, 11, 1}; // begins tomorrow
        g_LoanRecords[2] = LoanRecord{1, 0, 300'000'000, 3'000'000, 2011, 5, 10, 0}; // runs
        if (c.MenuOpen) {
            ShowGameWindow(kFileMenuWindow, 1);
            Command(kCmdRegister);
        } else {
            ShowGameWindow(kFileRegisterPage, 1);
        }
        ASSERT_TRUE(Open(kFileRegisterPage));
        if (c.ListShown)
            Command(456);
        Command(c.Command);
        EXPECT_FALSE(Open(kFileRegisterPage));
        if (c.Dropped) {
            EXPECT_FALSE(Open(kFileMenuWindow));
            // The first two loans are gone and the third has moved up into record 0, leaving no
            // gap; that is why record 2 is now inactive.
            EXPECT_EQ(g_LoanRecords[0].Principal, 300'000'000);
            EXPECT_EQ(g_LoanRecords[1].Active, 0);
            EXPECT_EQ(g_LoanRecords[2].Active, 0);
        } else {
            EXPECT_EQ(g_LoanRecords[0].Principal, 100'000'000);
            EXPECT_EQ(g_LoanRecords[1].Principal, 200'000'000);
            EXPECT_EQ(g_LoanRecords[2].Principal, 300'000'000);
        }
    }
}

TEST_F(FileCommandsTest, StartFundsList)
{
    // Row 0 is 500 million. Rows 1 to 9 go up by a billion each and rows 10 to 19 by ten billion,
    // so row 12 is 30 billion. Rows 20 and -1 are outside the scale and give the built-in funds.
    const std::pair<int, int64_t> rows[] = {{0, 500'000'000},         {1, 1'000'000'000},
                                            {9, 9'000'000'000},       {10, 10'000'000'000},
                                            {19, 100'000'000'000},    {20, kBuiltInStartFunds},
                                            {-1, kBuiltInStartFunds}};
    for (const auto& [row, funds] : rows)
        EXPECT_EQ(StartFundsForRow(row), funds) << row;

    g_MapConstructionMode = 1;
    ShowGameWindow(kFileRegisterPage, 1);
    Command(450);
    // The choice must reach three places, the header, the cash and the capital, or the accounts
    // would open with a different sum from the one registered.
    Command(kCmdGuideRowBase + 12);
    EXPECT_EQ(g_GameHeader.StartingFunds, 30'000'000'000);
    EXPECT_EQ(GetCash(), 30'000'000'000);
    EXPECT_EQ(GetCapital(), 30'000'000'000);
}

// The way into a game from the title screen: the start page opens with no
// benchmark run pending, its button raises the load, and the pending game
// commands take it over at the scene's next update.
TEST_F(FileCommandsTest, TitlePageStartsTheChosenSlotThroughThePendingGameCommands)
{
    struct Case {
        TitlePage Title;
        int Page;
        int Kind;
        int Slot;
        int StartKind;
    };
    // For the first two, the second row gives slots 1 and 31; the new-map page is left at its own
    // slot 110. StartKind is 1 for a new game and 0 for the others.
    const Case cases[] = {{TitlePage::NewGame, kFileNewGamePage, 0, 1, 1},
                          {TitlePage::Open, kFileOpenPage, 2, 31, 0},
                          {TitlePage::NewMap, kFileNewMapPage, 4, 110, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        const bool construction = c.Title == TitlePage::NewMap;
        CopyWindowDefaults();
        g_InGameUi = 0;
        // Values as if left by an earlier session, each different from what OpenTitleFilePage must
        // set: the run request goes from -1 to 2, the source from 1 to 0 for a new game, and the
        // page request from 1 to 0.
        g_BenchmarkRunRequest = -1;
        g_NewGameSource = 1;
        g_TitlePageRequest = 1;
        ShowGameWindow(kTitleWindow, 1);
        OpenTitleFilePage(c.Title);
        EXPECT_EQ(g_BenchmarkRunRequest, 2);
        EXPECT_EQ(g_TitlePageRequest, 0);
        EXPECT_FALSE(Open(kTitleWindow));
        EXPECT_EQ(g_MapConstructionMode, construction ? 1 : 0);
        EXPECT_EQ(g_SandboxMode, construction ? 1 : 0) << "money is not limited while a map is built";
        ASSERT_TRUE(Open(c.Page));
        if (c.Title == TitlePage::NewGame) {
            EXPECT_EQ(g_NewGameSource, 0); // the new-game maps, whatever the page showed last
        }
        if (!construction)
            Command(169);
        EXPECT_EQ(g_CurrentSlotKind, c.Kind);
        EXPECT_EQ(g_CurrentSlot, c.Slot);

        Present(c.Slot);
        Command(461);
        EXPECT_FALSE(Open(kConfirmWindow));
        EXPECT_EQ(g_FilePageStartRequest, 1);
        EXPECT_EQ(g_GameStartRequest, 1);

        // Neither of the expected values, so the check shows that ProcessSessionCommands wrote it;
        // the pause flag starts at 0 for the same reason.
        g_StartKindFlag = -1;
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
        ProcessSessionCommands();
        EXPECT_EQ(g_FilePageStartRequest, 0);
        EXPECT_FALSE(Open(c.Page));
        EXPECT_EQ(g_StartKindFlag, c.StartKind);
        // Game time stands until the start sequence has the game ready.
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStart], 1);
        // The scene loads this slot.
        EXPECT_EQ(g_CurrentSlotKind, c.Kind);
        EXPECT_EQ(g_CurrentSlot, c.Slot);
        ClearSlotPreview(c.Slot);
    }
    // Not among the globals handed to m_Kept in SetUp, so it is put back here.
    g_StartKindFlag = 0;
}

} // namespace
