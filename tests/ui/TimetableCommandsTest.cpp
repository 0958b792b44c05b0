// The station settings window's commands (window 32): its drop-down lists
// (which rows they have and which they refuse), the rows of the point and
// station lists in general, the limit that keeps the last departure in the
// day, the platform tabs, the turn-back box, the copy questions, the name
// field and the close buttons, and what holds them all back.
#include "ui/TimetableCommands.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "sim/Accounts.h"
#include "ui/PointDiagramView.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/TrainRows.h"
#include "ui/LanguageTexts.h"
#include "ui/TimetableEdits.h"
#include "ui/TrainCamera.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/StationSettingsWindow.h"
#include "ui/windows/game/TimetableDropDownRows.h"
#include "ui/TimetableWorld.h"

#include "support/KeptGlobals.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>


// Puts the window, input, message and camera globals into a known state for each test and gives
// the old values back afterwards. A test first calls Open, which builds the world and shows the
// windows, then sends commands through Command and looks at the globals and at the world's
// timetable record.
class TimetableCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The windows the commands open raise pause flags.
        m_Kept.Keep(g_TimeSpeed);
        // The old values are taken before anything below resets them; otherwise TearDown would
        // restore the test's state and not the one found.
        m_Guide = g_GuideList;
        m_Confirm = g_ConfirmRequest;
        m_Active = g_ActiveWindow;
        m_Camera = g_TrainCameraMode;
        m_Tier = g_MoneyTier;
        m_TextTarget = g_TextInputTarget;
        m_TextMax = g_TextInputMaxChars;
        m_Hooks = g_GameHooks;
        m_Queue = std::make_unique<GameMessageQueue>(g_MessageQueue);
        // No message hook by default; the wizard test, which looks at the queue, installs the real
        // one itself.
        g_GameHooks.PostGameMessage = nullptr;
        CopyWindowDefaults();
        ResetUiInputState();
        g_GuideList = {0, 0, 0, 1};
        g_TrainCameraMode = kTrainCameraOff;
        // A finished game holds back the copy buttons, so it must be off at the start.
        g_MoneyTier.GameOver = 0;
    }
    void TearDown() override
    {
        // The world goes first and the saved values are written last, so nothing done while
        // tearing down can overwrite them. g_ActiveWindow in particular comes after the window
        // defaults. g_TimeSpeed is in m_Kept's care.
        World.reset();
        CopyWindowDefaults();
        ResetUiInputState();
        g_GuideList = m_Guide;
        g_ConfirmRequest = m_Confirm;
        g_ActiveWindow = m_Active;
        g_TrainCameraMode = m_Camera;
        g_MoneyTier = m_Tier;
        g_TextInputTarget = m_TextTarget;
        g_TextInputMaxChars = m_TextMax;
        g_GameHooks = m_Hooks;
        g_MessageQueue = *m_Queue;
    }
    // The station of `tracks` platforms shown in window 32.
    void Open(int tracks)
    {
        World = std::make_unique<TimetableWorld>(tracks);
        ShowGameWindow(kMenuBarWindow, 1);
        // Shown after the menu bar so that it ends up the active window. The assertion below
        // leaves only Open when it fails, not the test that called it.
        ShowGameWindow(kStationSettingsWindow, 1);
        ASSERT_EQ(g_ActiveWindow, kStationSettingsWindow);
        TimetableWorld::Select(0);
    }
    static bool ListOpen() { return IsGameWindowOpen(kDropDownWindow) != 0; }
    static bool Command(int command)
    {
        // The number goes into the global as well as the argument, so the two agree. A true result
        // means that the command was taken up, not that it did anything: refused ones return true
        // as well, and false comes back once the window is closed.
        g_UiCommand = command;
        return HandleStationTimetableCommand(command);
    }
    // The values row i shows, in order.
    static std::vector<int64_t> RowValues(int owner, int box)
    {
        // 100, 30 and 52 are the left edge, the column width and the top; they place the rows and
        // have no part in the values. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        DropDownLayout list;
        EXPECT_TRUE(LayoutTimetableDropDownList(owner, box, 100, 30, 52, list));
        std::vector<int64_t> out;
        for (const DropDownRow& row : list.Rows)
            out.push_back(row.Value);
        return out;
    }

    // Null until Open has run.
    std::unique_ptr<TimetableWorld> World;

private:
    GuideListRequest m_Guide{};
    ConfirmRequest m_Confirm{};
    int32_t m_Active = 0;
    int32_t m_Camera = 0;
    MoneyTierState m_Tier{};
    char16_t* m_TextTarget = nullptr;
    int32_t m_TextMax = 0;
    KeptGlobals m_Kept;
    GameHooks m_Hooks{};
    std::unique_ptr<GameMessageQueue> m_Queue;
};

// The train list's rows and page keys choose a train through the selection
// calls alone: while the diagram wizard runs they are refused with its
// message (2, 15), and its train stays selected and marked, with and
// without the per-platform timetables.
TEST_F(TimetableCommandsTest, WhileTheWizardRunsTheTrainListKeepsItsTrain)
{
    struct Case {
        const char* Name;
        bool PerPlatform;
        int Command;
        int Chosen; // the train chosen without the wizard
    } const cases[] = {
        {"row", false, kTrainListCellPart + 3, 3},
        {"row, per platform", true, kTrainListCellPart + 3, 3},
        {"page down", false, kUiCmdPageDown, 1},
        {"page down, per platform", true, kUiCmdPageDown, 1},
    };
    Open(2);
    g_GameHooks.PostGameMessage = PostGameMessage;
    // With the list starting at train 0, its cell 3 is train 3.
    g_TrainListTop = 0;
    for (const Case& c : cases) {
        for (int wizard : {1, 0}) {
            SCOPED_TRACE(std::string(c.Name) + (wizard ? ", wizard running" : ", no wizard"));
            // Emptied for every run, so the front slot can only hold a message posted by this
            // command.
            ClearGameMessages();
            TimetableWorld::SetPerPlatform(c.PerPlatform);
            TimetableWorld::Select(0, c.PerPlatform ? 1 : 0);
            g_DiagramWizardActive = wizard;
            EXPECT_TRUE(Command(c.Command));
            g_UiCommand = 0;
            // Each run starts from train 0, so a refused command must leave 0 selected, and the
            // marks must show that train alone among the 60.
            const int selected = wizard ? 0 : c.Chosen;
            EXPECT_EQ(g_SelectedTrain, selected);
            for (int t = 0; t < 60; ++t)
                EXPECT_EQ(g_TrainMarks[t], t == selected ? 1 : 0) << t;
            const GameMessageSlot& front = g_MessageQueue.entries[0];
            // Checks both ways: the message must be there with the wizard and must not be there
            // without it.
            EXPECT_EQ(front.active != 0 && front.group == 2 && front.id == 15, wizard == 1);
        }
    }
    // Not among the globals that SetUp keeps, so it is cleared here for the tests that follow.
    g_DiagramWizardActive = 0;
}

// A platform left from a station with more platforms stays on the shown
// station's last one: the list then selects the train clicked, not the one
// the overflowing platform would point to.
TEST_F(TimetableCommandsTest, ALeftOverPlatformStaysOnTheShownStation)
{
    Open(2);
    TimetableWorld::SetPerPlatform(true);
    TimetableWorld::Select(0);
    // This station has platforms 0 and 1 only.
    g_SelectedPlatform = 4;
    // The edits take their values from the station's last platform.
    EXPECT_EQ(GetSelectedStopEntry(), 1);
    EXPECT_TRUE(Command(kTrainListCellPart + 3));
    g_UiCommand = 0;
    EXPECT_EQ(g_SelectedTrain, 3);
    EXPECT_EQ(g_SelectedPlatform, 1);
    // The combined index is platforms * train + platform, here 7. With the platform left at 4 it
    // would be 2 * 3 + 4 = 10, which is train 5, platform 0.
    EXPECT_EQ(g_SelectedTrainPlatform, 2 * 3 + 1);
    EXPECT_EQ(g_TrainPlatformMarks[3][1], 1);
}

TEST_F(TimetableCommandsTest, AtAOnePlatformStationTheWaitingActionsAreRefusedAndTheListStaysOpen)
{
    Open(1);
    EXPECT_TRUE(Command(kStationSettingsActionBox));
    ASSERT_TRUE(ListOpen());
    EXPECT_EQ(g_GuideList.sourceWindow, kStationSettingsWindow);
    EXPECT_EQ(g_GuideList.rowCount, 7);
    // The list opens on the row of the action the entry has now.
    EXPECT_EQ(g_GuideList.current, kStopActionOneHour);

    // Rows 2 to 4 need a second platform. The command is taken up but the list stays open, so the
    // player can pick another row, and the entry keeps its action.
    for (int k : {2, 3, 4}) {
        EXPECT_TRUE(Command(kCmdGuideRowBase + k)) << k;
        EXPECT_TRUE(ListOpen()) << k;
    }
    EXPECT_EQ(World->Record->Flags[0][0] & kStopOneHour, kStopOneHour);

    EXPECT_TRUE(Command(kCmdGuideRowBase + kStopActionPass));
    EXPECT_FALSE(ListOpen());
    // The actions exclude each other: both bits are masked to show that the new one is set and the
    // old one gone.
    EXPECT_EQ(World->Record->Flags[0][0] & (kStopPass | kStopOneHour), kStopPass);
}

TEST_F(TimetableCommandsTest, AtATwoPlatformStationAWaitingActionIsTaken)
{
    Open(2);
    Command(kStationSettingsActionBox);
    EXPECT_TRUE(Command(kCmdGuideRowBase + kStopActionWaitOvertake));
    EXPECT_FALSE(ListOpen());
    EXPECT_EQ(World->Record->Flags[0][0] & kStopWaitOvertake, kStopWaitOvertake);
}

TEST_F(TimetableCommandsTest, TheMinuteListsGoInStepsOfTheMinuteStep)
{
    Open(2);
    struct Case {
        int Owner, Box, Step;
        std::vector<int64_t> Values;
    };
    // A step of 10 gives 60 / 10 = 6 rows. Boxes 403 and 430 show the last minute of each step and
    // not the first: 0 + 10 - 1 = 9, up to 59.
    const Case cases[] = {
        {kStationSettingsListOwner, 416, 10, {0, 10, 20, 30, 40, 50}},
        {kStationSettingsListOwner, 418, 10, {0, 10, 20, 30, 40, 50}},
        {kStationWizardListOwner, 435, 10, {0, 10, 20, 30, 40, 50}},
        {kPointSettingsListOwner, 401, 10, {0, 10, 20, 30, 40, 50}},
        {kPointSettingsListOwner, 403, 10, {9, 19, 29, 39, 49, 59}},
        {kPointWizardListOwner, 430, 10, {9, 19, 29, 39, 49, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        g_MinuteStep = c.Step;
        int rows = 0;
        ASSERT_TRUE(GetTimetableListState(c.Owner, c.Box, &rows, nullptr));
        EXPECT_EQ(rows, 6);
        EXPECT_EQ(RowValues(c.Owner, c.Box), c.Values);
    }
    // With step 1 sixty rows in six columns of ten.
    g_MinuteStep = 1;
    DropDownLayout list;
    ASSERT_TRUE(LayoutTimetableDropDownList(kStationSettingsListOwner, 416, 100, 30, 52, list));
    ASSERT_EQ(list.Rows.size(), 60u);
    // Rows fill a column before the next begins: 59 is column 59 / 10 = 5, row 59 % 10 = 9.
    EXPECT_EQ(list.Rows[59].X, 100 + 5 * 30);
    EXPECT_EQ(list.Rows[59].Y, 52 + 9 * kPlateRowHeight);
    // The hours in four columns of six; the month choices with "every
    // month" in the third column.
    ASSERT_TRUE(LayoutTimetableDropDownList(kStationSettingsListOwner, 415, 100, 30, 52, list));
    // 23 / 6 = 3 and 23 % 6 = 5: the last row of the fourth column.
    EXPECT_EQ(list.Rows[23].X, 100 + 3 * 30);
    EXPECT_EQ(list.Rows[23].Y, 52 + 5 * kPlateRowHeight);
    ASSERT_TRUE(LayoutTimetableDropDownList(kStationSettingsListOwner, 420, 100, 30, 52, list));
    ASSERT_EQ(list.Rows.size(), 13u);
    // Row 0 stands apart in the third column, so the twelve months count from row 1: row 7 is (7 -
    // 1) / 6 = 1, the top of the second column.
    EXPECT_EQ(list.Rows[0].X, 100 + 2 * 30);
    EXPECT_EQ(list.Rows[7].X, 100 + 30);
    EXPECT_EQ(list.Rows[7].Y, 52);
    // The turn-back box has no list, nor has a box under another owner.
    int rows = 0;
    // A list is found by owner and box together; box 416, valid for the station settings, is
    // unknown to the point settings.
    EXPECT_FALSE(GetTimetableListState(kStationSettingsListOwner, kStationSettingsTurnBox, &rows, nullptr));
    EXPECT_FALSE(GetTimetableListState(kPointSettingsListOwner, 416, &rows, nullptr));
}

TEST_F(TimetableCommandsTest, TheWaitingActionsAreDimmedOnlyInTheSettingsListOfAOnePlatformStation)
{
    Open(1);
    DropDownLayout list;
    ASSERT_TRUE(LayoutTimetableDropDownList(kStationSettingsListOwner, 414, 100, 80, 52, list));
    ASSERT_EQ(list.Rows.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list.Rows[i].HalfAlphaText, i >= 2 && i <= 4) << i;
        // Compared as strings, so the characters count and not the pointers.
        EXPECT_EQ(std::u16string(list.Rows[i].Text), std::u16string(g_StopActionNames[i])) << i;
        EXPECT_EQ(list.Rows[i].TextX, 100 + 40 + 1) << i;
    }
    // The wizard's list dims nothing, even though the station still has one platform.
    ASSERT_TRUE(LayoutTimetableDropDownList(kStationWizardListOwner, 433, 100, 80, 52, list));
    for (const DropDownRow& row : list.Rows)
        EXPECT_FALSE(row.HalfAlphaText);
}

TEST_F(TimetableCommandsTest, AFirstDepartureLateInTheDayShortensTheIntervalToKeepTheDay)
{
    Open(2);
    World->SetEntry(0, 0, kStopUnload, 600, 120); // 10:00 every two hours
    TimetableWorld::Select(0);
    Command(kStationSettingsFirstHourBox);
    ASSERT_TRUE(ListOpen());
    // 600 minutes / 60 = 10, the row of the present hour.
    EXPECT_EQ(g_GuideList.current, 10);

    // Row 23 is hour 23, minute 1380. The old interval of 120 would put the second departure at
    // 1500, past the day's last minute, 1439.
    EXPECT_TRUE(Command(kCmdGuideRowBase + 23));
    EXPECT_FALSE(ListOpen());
    // 23:00, and the interval cut to 1,439 - 1,380 = 59 minutes.
    EXPECT_TRUE(World->MinuteSet(0, 0, 1380));
    EXPECT_TRUE(World->MinuteSet(0, 0, 1439));
    EXPECT_EQ(World->MinuteCount(0, 0), 2);

    Command(kStationSettingsIntervalHourBox);
    // Five hours from 23:00 would leave the day too, so the interval is cut again. Uncut, only the
    // first departure would remain and the count would be 1.
    EXPECT_TRUE(Command(kCmdGuideRowBase + 5));
    EXPECT_EQ(World->MinuteCount(0, 0), 2);
}

TEST_F(TimetableCommandsTest, TabsSelectTheirPlatformAndATabPastTheStationSelectsPlatformZero)
{
    Open(2);
    TimetableWorld::SetPerPlatform(true);
    TimetableWorld::Select(4, 0);
    EXPECT_TRUE(Command(kStationSettingsFirstTabPart + 1));
    EXPECT_EQ(g_SelectedPlatform, 1);
    EXPECT_EQ(g_SelectedTrainPlatform, 2 * 4 + 1);
    // Tab 3 does not exist here. It falls back to platform 0, not to the last platform as a
    // left-over selection does.
    EXPECT_TRUE(Command(kStationSettingsFirstTabPart + 3));
    EXPECT_EQ(g_SelectedPlatform, 0);
    EXPECT_EQ(g_SelectedTrainPlatform, 2 * 4);

    TimetableWorld::SetPerPlatform(false);
    // Set to 1 beforehand so that the fall to 0 can be seen: with one timetable for all platforms,
    // every tab means platform 0.
    g_SelectedPlatform = 1;
    EXPECT_TRUE(Command(kStationSettingsFirstTabPart + 1));
    EXPECT_EQ(g_SelectedPlatform, 0);
}

TEST_F(TimetableCommandsTest, TheTurnBackBoxTogglesTheEntry)
{
    Open(2);
    EXPECT_TRUE(Command(kStationSettingsTurnBox));
    EXPECT_EQ(World->Record->Flags[0][0] & kStopReverse, kStopReverse);
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(Command(kStationSettingsTurnBox));
    EXPECT_EQ(World->Record->Flags[0][0] & kStopReverse, 0);
}

TEST_F(TimetableCommandsTest, TheCopyButtonsAskTheirQuestionAllPlatformsOnlyWithOption52)
{
    Open(2);
    // Without per-platform timetables the button is taken up but asks nothing.
    EXPECT_TRUE(Command(kStationSettingsCopyPlatformsPart));
    EXPECT_FALSE(IsGameWindowOpen(kConfirmWindow));

    EXPECT_TRUE(Command(kStationSettingsCopyTrainsPart));
    ASSERT_TRUE(IsGameWindowOpen(kConfirmWindow));
    EXPECT_EQ(g_ConfirmRequest.kind, kTimetableConfirmKind);
    EXPECT_EQ(g_ConfirmRequest.variant, kTimetableConfirmCopyTrains);
    EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
    EXPECT_EQ(g_ConfirmRequest.messageId, 18);
    // Closed by hand, because an open confirmation holds the window's commands back.
    ShowGameWindow(kConfirmWindow, 0);

    TimetableWorld::SetPerPlatform(true);
    EXPECT_TRUE(Command(kStationSettingsCopyPlatformsPart));
    ASSERT_TRUE(IsGameWindowOpen(kConfirmWindow));
    EXPECT_EQ(g_ConfirmRequest.variant, kTimetableConfirmCopyPlatforms);
    EXPECT_EQ(g_ConfirmRequest.messageId, 17);
    ShowGameWindow(kConfirmWindow, 0);

    // Per-platform timetables are still on, so only the finished game can be what stops the second
    // button.
    g_MoneyTier.GameOver = 1;
    EXPECT_TRUE(Command(kStationSettingsCopyTrainsPart));
    EXPECT_TRUE(Command(kStationSettingsCopyPlatformsPart));
    EXPECT_FALSE(IsGameWindowOpen(kConfirmWindow));
}

TEST_F(TimetableCommandsTest, NothingActsWhileTheCameraFollowsATrainOrTheConfirmationIsOpen)
{
    Open(2);
    g_TrainCameraMode = kTrainCameraFollow;
    EXPECT_TRUE(Command(kStationSettingsTurnBox));
    EXPECT_TRUE(Command(kStationSettingsActionBox));
    // Off again, so that what follows is held back by the confirmation alone.
    g_TrainCameraMode = kTrainCameraOff;
    ShowGameWindow(kConfirmWindow, 1);
    EXPECT_TRUE(Command(kStationSettingsTurnBox));
    EXPECT_EQ(World->Record->Flags[0][0] & kStopReverse, 0);
    EXPECT_FALSE(ListOpen());
}

TEST_F(TimetableCommandsTest, TheNameFieldEditsTheStationsNameAndConfirmClosesBothWindows)
{
    Open(2);
    EXPECT_TRUE(Command(kStationSettingsNamePart));
    EXPECT_TRUE(IsGameWindowOpen(kTextInputWindow));
    // The input window writes straight into the station's own name, so the world must stay alive
    // while the field is being edited.
    EXPECT_EQ(g_TextInputTarget, World->Station->Name);
    EXPECT_EQ(g_TextInputMaxChars, kStationNameMaxChars);
    // The text window is closed first, so the confirm button is pressed with only the settings
    // window in front.
    ShowGameWindow(kTextInputWindow, 0);

    EXPECT_TRUE(Command(kPartAction));
    EXPECT_FALSE(IsGameWindowOpen(kStationSettingsWindow));
    // Closed, the window takes no command.
    EXPECT_FALSE(Command(kStationSettingsTurnBox));
}
