// The point settings window's and the point wizard's commands on a real
// schedule: the route box toggling the marked trains' rows, the refusal
// while a train stands on the point (not in the wizard's step), the four
// time lists with their rules and their rows that only close the list
// without branch times, the copy to all trains, the buttons and the
// states in which the window holds commands back.
#include "core/GameOptions.h"
#include "ui/PointScheduleFixture.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/DropDownList.h"
#include "ui/windows/game/PointSettingsWindow.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

namespace {

// Drives the command handlers of the point settings window and the point wizard and checks the
// schedule rows, the view and the open windows afterwards. The handlers' result says whether a
// command was taken, which can be true even when nothing changed. Setting a time takes two
// commands: a box opens the drop-down list and records itself as the source in g_GuideList, then a
// row command is applied to that source. SetUp has to open the settings window, since its handler
// declines commands while it is closed, and build the view, whose first and last minutes the
// commands start from.
class PointScheduleCommandsTest : public PointScheduleFixture {
protected:
    void SetUp() override
    {
        PointScheduleFixture::SetUp();
        ShowGameWindow(kPointSettingsWindow, 1);
        BuildPointDiagramView(g_SelectedTrain);
    }
    // A command of window 31 as the dispatch gives it.
    static bool Settings(int command)
    {
        g_UiCommand = command;
        return HandlePointScheduleCommand(command);
    }
    static bool Wizard(int command)
    {
        g_UiCommand = command;
        return HandlePointWizardCommand(command);
    }
    // Times as the view holds them; Span gives a row's first minute, last minute and number of set
    // minutes, with -1, -1, 0 for an empty row.
    static int First(int train = kPointTestTrain) { return g_PointScheduleView.FirstMinute[train]; }
    static int Last(int train = kPointTestTrain) { return g_PointScheduleView.LastMinute[train]; }
};

TEST_F(PointScheduleCommandsTest, TheRouteBoxTogglesTheRowsOfTheMarkedTrainsOnly)
{
    // Train 9 marked too, its times in the view from when it was shown.
    g_TrainMarks[9] = 1;
    // The route box takes each marked train's times from the view, and only a build for train 9
    // fills in its entries there.
    BuildPointDiagramView(9);
    // Train 12 is not marked and serves as the control: its 60 minutes must survive both presses.
    Branch(12, 60, 119);
    EXPECT_TRUE(Settings(kPointSettingsRoutePart));
    // An empty row has the whole day as its times: the branch all day.
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{0, 1'439, 1'440}));
    EXPECT_EQ(Span(9), (RowSpan{0, 1'439, 1'440}));
    EXPECT_EQ(Span(12), (RowSpan{60, 119, 60}));
    EXPECT_EQ(g_PointScheduleView.Direction[kPointTestTrain], 1);
    EXPECT_EQ(g_PointScheduleView.Minutes[0], 1);
    EXPECT_EQ(g_PointScheduleView.Minutes[1'439], 1);

    // The second press finds the branch set and clears the rows instead.
    EXPECT_TRUE(Settings(kPointSettingsRoutePart));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{-1, -1, 0}));
    EXPECT_EQ(Span(9), (RowSpan{-1, -1, 0}));
    EXPECT_EQ(Span(12), (RowSpan{60, 119, 60}));
    EXPECT_EQ(g_PointScheduleView.Direction[kPointTestTrain], 0);
}

TEST_F(PointScheduleCommandsTest, TheBranchKeepsTheTrainsTimesOrTakesTheWholeDayWithoutBranchTimes)
{
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        g_OptionTable[kOptionPointBranchTimes].flag = static_cast<int8_t>(option);
        // Empties what the first pass wrote, so both options start from the same row.
        ClearDiagramRow(kPointTestTrain, Schedule());
        BuildPointDiagramView(kPointTestTrain);
        // The times go into the view alone while the row is empty, so a row of 480 to 600 can only
        // come from the view. Both ends count: 600 - 480 + 1 = 121 minutes.
        g_PointScheduleView.FirstMinute[kPointTestTrain] = 480;
        g_PointScheduleView.LastMinute[kPointTestTrain] = 600;
        SetPointScheduleForSelectedTrains(kPointTestTrain, 1);
        EXPECT_EQ(Span(kPointTestTrain), option == 1 ? (RowSpan{480, 600, 121}) : (RowSpan{0, 1'439, 1'440}));
    }
}

TEST_F(PointScheduleCommandsTest, ATrainOnThePointKeepsTheSwitchAsItIsUnlessThePointWizardAsks)
{
    Branch(kPointTestTrain, 480, 600);
    TrainOnPoint(20);
    EXPECT_TRUE(Settings(kPointSettingsRoutePart));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{480, 600, 121}));
    // The command counts as taken although the row stays; the refusal shows as a posted message.
    EXPECT_TRUE(Posted(7, 14));
    EXPECT_EQ(g_PointScheduleView.Direction[kPointTestTrain], 1);

    // The wizard's step at this point: its train stands there.
    g_MessageQueue = GameMessageQueue{};
    ShowGameWindow(kPointWizardWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kPointWizardWindow);
    EXPECT_TRUE(Wizard(kPointWizardRoutePart));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{-1, -1, 0}));
    EXPECT_FALSE(Posted(7, 14));
}

TEST_F(PointScheduleCommandsTest, TheTimeListsSetTheFirstAndLastMinuteByTheirRules)
{
    struct Case {
        const char* Name;
        // Minutes per row of the minute lists. A step of 10 gives 60 / 10 = 6 rows, so row 7 names
        // no minute and changes nothing.
        int Step;
        int First, Last; // before
        int Box;         // 400..403
        int Row;
        int WantFirst, WantLast;
    };
    // An hour row replaces the hour and keeps the minute: 480 is 8:00, and row 9 makes it 540. A
    // first minute takes the start of its step, a last minute the end: with step 10, row 2 on 600
    // gives 620 + 9 = 629. When the two would cross, the other end follows within the same step:
    // first 650 pulls the last to 659, and last 425 pulls the first to 420.
    const Case cases[] = {
        {"first hour", 1, 480, 600, 400, 9, 540, 600},
        {"first hour past the last", 1, 480, 600, 400, 11, 660, 660},
        {"first minute", 10, 480, 600, 401, 3, 510, 600},
        {"first minute past the last: the last ends its step", 10, 600, 620, 401, 5, 650, 659},
        {"last hour", 1, 480, 600, 402, 13, 480, 780},
        {"last hour before the first", 1, 480, 600, 402, 7, 420, 420},
        {"last hour before the first: the first starts the step", 10, 485, 605, 402, 7, 420, 425},
        {"last minute ends its step", 10, 480, 600, 403, 2, 480, 629},
        {"last minute before the first", 10, 490, 500, 403, 0, 480, 489},
        {"a row past the minute list", 10, 480, 600, 401, 7, 480, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_MinuteStep = c.Step;
        Branch(kPointTestTrain, c.First, c.Last);
        EXPECT_TRUE(Settings(c.Box));
        ASSERT_TRUE(IsGameWindowOpen(kDropDownWindow));
        // The source window and part are what a later row command is matched against, since the
        // row number alone does not say which time it sets.
        EXPECT_EQ(g_GuideList.sourceWindow, kPointSettingsWindow);
        EXPECT_EQ(g_GuideList.sourcePart, c.Box);
        // Hour lists have 24 rows whatever the step; only the minute lists depend on it.
        EXPECT_EQ(g_GuideList.rowCount, c.Box == 400 || c.Box == 402 ? 24 : 60 / c.Step);
        EXPECT_TRUE(Settings(kCmdGuideRowBase + c.Row));
        EXPECT_FALSE(IsGameWindowOpen(kDropDownWindow));
        EXPECT_EQ(First(), c.WantFirst);
        EXPECT_EQ(Last(), c.WantLast);
        // The count proves the row is one unbroken run with both ends included, for example 540 to
        // 600 with 61 minutes.
        EXPECT_EQ(Span(kPointTestTrain), (RowSpan{c.WantFirst, c.WantLast, c.WantLast - c.WantFirst + 1}));
    }
}

TEST_F(PointScheduleCommandsTest, ThroughTheDispatchABoxOpensItsListAndAClickedRowSetsTheTime)
{
    Branch(kPointTestTrain, 480, 600);
    StartFrame();
    // Drawing registers the window's parts, so it comes before the dispatch of a click on one of
    // them.
    DrawPointSettingsWindow(0, 0, 255);
    g_UiCommand = kPointSettingsFirstHourPart;
    DispatchUiCommand(kPointSettingsFirstHourPart, true);
    ASSERT_TRUE(IsGameWindowOpen(kDropDownWindow));
    // The list hangs its 24 hour rows under the box.
    StartFrame();
    // The window is drawn before the list, so that the box's position is there for the list to
    // hang from.
    DrawPointSettingsWindow(0, 0, 255);
    DrawDropDownList(0, 0, 255);
    // Rows are numbered from 0, so hour 23 is the last and offset 24 must not exist.
    EXPECT_TRUE(Registered(kCmdGuideRowBase + 23));
    EXPECT_FALSE(Registered(kCmdGuideRowBase + 24));
    EXPECT_GT(g_UiParts[kCmdGuideRowBase].HitTop, g_UiParts[kPointSettingsFirstHourPart].HitTop);
    g_UiCommand = kCmdGuideRowBase + 9;
    DispatchUiCommand(kCmdGuideRowBase + 9, true);
    EXPECT_FALSE(IsGameWindowOpen(kDropDownWindow));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{540, 600, 61}));
}

TEST_F(PointScheduleCommandsTest, WithoutBranchTimesATimeRowOnlyClosesTheList)
{
    g_OptionTable[kOptionPointBranchTimes].flag = 0;
    // The whole day, the only span a branch has while branch times are off.
    Branch(kPointTestTrain, 0, 1'439);
    for (int box = 400; box <= 403; ++box) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(Settings(box));
        ASSERT_TRUE(IsGameWindowOpen(kDropDownWindow));
        // With branch times on, row 5 of the first hour list would move the start to 5:00, minute
        // 300.
        EXPECT_TRUE(Settings(kCmdGuideRowBase + 5));
        EXPECT_FALSE(IsGameWindowOpen(kDropDownWindow));
        EXPECT_EQ(First(), 0);
        EXPECT_EQ(Last(), 1'439);
        EXPECT_EQ(Span(kPointTestTrain), (RowSpan{0, 1'439, 1'440}));
    }
}

TEST_F(PointScheduleCommandsTest, ARowOfAnotherWindowsListIsNotTaken)
{
    // The open list names window 35 as its source, so a row in it is not for the settings window.
    g_GuideList = {35, 444, 0, 5};
    ShowGameWindow(kDropDownWindow, 1);
    Branch(kPointTestTrain, 480, 600);
    // False leaves the command to other handlers, and the list stays open for its owner.
    EXPECT_FALSE(Settings(kCmdGuideRowBase + 2));
    EXPECT_TRUE(IsGameWindowOpen(kDropDownWindow));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{480, 600, 121}));
}

TEST_F(PointScheduleCommandsTest, CopyToAllTrainsGivesEveryTrainTheSelectedTrainsSetting)
{
    // Train 9 starts with different times, which shows that the copy replaces existing rows and
    // does not just fill empty ones.
    Branch(9, 60, 120);
    Branch(kPointTestTrain, 480, 600);
    // The button only opens the question. The copy itself is called directly below and closes the
    // confirmation on its own.
    EXPECT_TRUE(Settings(kPointSettingsCopyPart));
    EXPECT_TRUE(IsGameWindowOpen(kConfirmWindow));
    EXPECT_EQ(g_ConfirmRequest.kind, kPointCopyConfirmKind);
    EXPECT_EQ(g_ConfirmRequest.variant, kPointCopyConfirmVariant);
    EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
    EXPECT_EQ(g_ConfirmRequest.messageId, 16);

    CopyPointSettingToAllTrains();
    EXPECT_FALSE(IsGameWindowOpen(kConfirmWindow));
    for (int t = 0; t < 60; ++t)
        EXPECT_EQ(Span(t), (RowSpan{480, 600, 121})) << t;
    // The selection is the one train again.
    EXPECT_EQ(g_SelectedTrain, kPointTestTrain);
    // Copying to all trains must not leave them all marked, or the next route command would change
    // every row.
    for (int t = 0; t < 60; ++t)
        EXPECT_EQ(g_TrainMarks[t], t == kPointTestTrain ? 1 : 0) << t;

    // Copying a straight route clears every row.
    Branch(kPointTestTrain, 0, -1);
    // A range from 0 to -1 holds no minute, so an empty row is what gets copied over the 121
    // minutes of each train.
    CopyPointSettingToAllTrains();
    for (int t = 0; t < 60; ++t)
        EXPECT_EQ(Span(t), (RowSpan{-1, -1, 0})) << t;
}

TEST_F(PointScheduleCommandsTest, TheCopyIsNotAskedOnceTheGameIsOver)
{
    g_MoneyTier.GameOver = 1;
    // The command is still taken; only the question is left out.
    EXPECT_TRUE(Settings(kPointSettingsCopyPart));
    EXPECT_FALSE(IsGameWindowOpen(kConfirmWindow));
}

TEST_F(PointScheduleCommandsTest, TheConfirmButtonAndTheClosePartCloseBothPointWindows)
{
    for (int part : {kPartAction, kPartClose}) {
        SCOPED_TRACE(part);
        // Each pass closes both windows, so both are opened again for the next part.
        ShowGameWindow(kPointSettingsWindow, 1);
        ShowGameWindow(kPointDetailWindow, 1);
        EXPECT_TRUE(Settings(part));
        EXPECT_FALSE(IsGameWindowOpen(kPointSettingsWindow));
        EXPECT_FALSE(IsGameWindowOpen(kPointDetailWindow));
    }
}

TEST_F(PointScheduleCommandsTest, TheWindowHoldsCommandsBackWhileAskingOrWhileTheCameraFollowsATrain)
{
    struct Case {
        const char* Name;
        bool Confirm;
        int CameraMode;
    };
    const Case cases[] = {
        {"the confirmation open", true, kTrainCameraOff},
        {"the camera following a train", false, kTrainCameraFollow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Closes the confirmation of the first case, so that the second is held back by the camera
        // alone.
        CloseGameWindowIfOpen(kConfirmWindow);
        if (c.Confirm)
            ShowGameWindow(kConfirmWindow, 1);
        g_TrainCameraMode = c.CameraMode;
        // Held back commands are swallowed: the result is true, but the empty row does not become
        // the whole day as it would after a normal press.
        EXPECT_TRUE(Settings(kPointSettingsRoutePart));
        EXPECT_EQ(Span(kPointTestTrain), (RowSpan{-1, -1, 0}));
        // The hold covers the button that would otherwise close the window.
        EXPECT_TRUE(Settings(kPartAction));
        EXPECT_TRUE(IsGameWindowOpen(kPointSettingsWindow));
    }
    // With the window closed the commands are not its own.
    g_TrainCameraMode = kTrainCameraOff;
    CloseGameWindowIfOpen(kConfirmWindow);
    CloseGameWindowIfOpen(kPointSettingsWindow);
    // A closed window gives false, unlike the held back commands above, which gave true.
    EXPECT_FALSE(Settings(kPointSettingsRoutePart));
}

TEST_F(PointScheduleCommandsTest, TheTrainListSelectsTheTrainOfARow)
{
    // The clicked row is added to the list's top entry: row 3 with the top at 2 selects train 5.
    g_TrainListTop = 2;
    EXPECT_TRUE(Settings(200 + 3));
    EXPECT_EQ(g_SelectedTrain, 5);
    EXPECT_EQ(g_TrainMarks[5], 1);
    EXPECT_EQ(g_TrainMarks[kPointTestTrain], 0);
    // A row past the list changes nothing.
    g_TrainListLength = 3;
    // Row 4 with the top at 2 is entry 6, beyond a length of 3.
    EXPECT_TRUE(Settings(200 + 4));
    EXPECT_EQ(g_SelectedTrain, 5);
}

TEST_F(PointScheduleCommandsTest, ThePointWizardActsWhileItOrThePointDetailOverItIsActive)
{
    // SetUp opened the settings window; it is closed so that only the wizard's own state decides.
    CloseGameWindowIfOpen(kPointSettingsWindow);
    // The detail window alone is not the wizard's.
    ShowGameWindow(kPointDetailWindow, 1);
    EXPECT_FALSE(Wizard(kPointWizardRoutePart));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{-1, -1, 0}));

    ShowGameWindow(kPointWizardWindow, 1);
    // Closing and reopening the detail window brings it in front of the wizard, which the
    // assertion on g_ActiveWindow confirms.
    ShowGameWindow(kPointDetailWindow, 0);
    ShowGameWindow(kPointDetailWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kPointDetailWindow);
    EXPECT_TRUE(Wizard(kPointWizardRoutePart));
    // The row was empty, so its times are the whole day and the toggle sets all 1440 minutes.
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{0, 1'439, 1'440}));

    // The wizard's time lists work on the wizard train like window 31's.
    EXPECT_TRUE(Wizard(kPointWizardFirstHourPart));
    ASSERT_TRUE(IsGameWindowOpen(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourceWindow, kPointWizardWindow);
    EXPECT_EQ(g_GuideList.sourcePart, kPointWizardFirstHourPart);
    // Hour 6 moves the start from 0 to 360, which leaves 1439 - 360 + 1 = 1080 minutes.
    EXPECT_TRUE(Wizard(kCmdGuideRowBase + 6));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{360, 1'439, 1'080}));
    EXPECT_TRUE(Wizard(kPointWizardLastMinutePart));
    // The end was 23:59, so minute row 29 makes it 23:29: 23 * 60 + 29 = 1409, with 1050 minutes
    // in the run.
    EXPECT_TRUE(Wizard(kCmdGuideRowBase + 29));
    EXPECT_EQ(Span(kPointTestTrain), (RowSpan{360, 1'409, 1'050}));

    EXPECT_TRUE(Wizard(kPointWizardContinuePart));
    EXPECT_FALSE(IsGameWindowOpen(kPointWizardWindow));
    // Once the continue button has closed the wizard, its handler declines the same route command
    // it took before.
    EXPECT_FALSE(Wizard(kPointWizardRoutePart));
}

} // namespace
