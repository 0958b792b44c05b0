// The tracking panel's commands: its train rows and scroll bar, the purchase
// list following a chosen train, and the camera mode switches with their
// refusals and the views they store and restore.
#include "ui/TrainTrackingCommands.h"

#include "ui/TrainCameraFixture.h"

#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace TrainCameraTesting;

// Sends command numbers to HandleTrainTrackingCommand and compares the list position, the
// selection, the purchase list, the message queue and the camera with what each command should
// leave. The base fixture supplies the train table and the camera; this one adds the open windows
// and a list of 40 trains with six rows shown. Commands 110 to 115 choose a row, 108 and 109
// scroll, and 102 to 105 switch the camera mode. Loops over cases rebuild the state they depend
// on, because a command changes globals that the next case would otherwise inherit.
class TrainTrackingCommandsTest : public TrainCameraWorld {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the copies below are taken from its
        // state and put back before it cleans up.
        TrainCameraWorld::SetUp();
        m_InGame = g_InGameUi;
        m_Active = g_ActiveWindow;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_Rows = g_TrainListRows;
        m_TypeList = std::make_unique<TrainTypeListState>(g_TrainTypeList);
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        m_ScrollBar = g_UiParts[kTrainTrackingScrollBarPart];
        m_UiCommand = g_UiCommand;
        m_HeldPart = g_HeldPart;

        g_InGameUi = 1;
        g_ActiveWindow = 0;
        OpenWindow(kMenuBarWindow);
        // The commands are refused while the tracking window is closed, so it has to be open
        // before a test sends one.
        OpenWindow(kTrainTrackingWindow);
        g_TrainListTop = 0;
        // With 40 trains and six rows, the list can scroll to 34 at most, where the last row shows
        // train 39.
        g_TrainListLength = 40;
        g_TrainListRows = 6;
        g_HeldPart = 0;
        g_OptionTable[kOptionHeightCut].flag = 0;
        ClearGameMessages();
    }
    void TearDown() override
    {
        ClearGameMessages();
        g_InGameUi = m_InGame;
        g_ActiveWindow = m_Active;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_TrainListRows = m_Rows;
        g_TrainTypeList = *m_TypeList;
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        g_UiParts[kTrainTrackingScrollBarPart] = m_ScrollBar;
        g_UiCommand = m_UiCommand;
        g_HeldPart = m_HeldPart;
        TrainCameraWorld::TearDown();
    }

    // The number goes into g_UiCommand as well as the argument, so the two agree while the handler
    // runs. The result tells whether the command was handled, not whether it changed anything: a
    // refused mode switch still returns true.
    static bool Command(int command)
    {
        g_UiCommand = command;
        return HandleTrainTrackingCommand(command);
    }
    // Looks at the front slot alone, so a message behind another one is not found. Clear the queue
    // before the command under test.
    static bool MessageQueued(int group, int id)
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active != 0 && front.group == group && front.id == id;
    }
    // Counts entries equal to 1, not every non-zero one, so tests must write their marks as 1.
    static int MarkedCount() { return static_cast<int>(std::count(g_TrainMarks, g_TrainMarks + 60, 1)); }

private:
    int m_InGame = 0;
    int32_t m_Active = 0;
    int32_t m_Top = 0;
    int32_t m_Length = 40;
    int m_Rows = 6;
    std::unique_ptr<TrainTypeListState> m_TypeList;
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
    UiPart m_ScrollBar{};
    int m_UiCommand = 0;
    int m_HeldPart = 0;
};

TEST_F(TrainTrackingCommandsTest, RowsSelectTheTrainShownThere)
{
    struct Case {
        const char* name;
        int top;
        int command;
        bool handled;
        int selected;
    } const cases[] = {
        {"first row", 0, 110, true, 0},
        {"third row of a scrolled list", 5, 112, true, 7},
        {"last shown row", 34, 115, true, 39},
        {"a row below the shown ones", 0, 116, false, 3},
        {"another window's part", 0, 200, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SelectedTrain = 3;
        // All 60 trains are marked beforehand, so a count of 1 shows that the other marks were
        // really cleared.
        std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), uint8_t{1});
        g_TrainListTop = c.top;
        EXPECT_EQ(Command(c.command), c.handled);
        EXPECT_EQ(g_SelectedTrain, c.selected);
        if (c.handled) {
            EXPECT_EQ(MarkedCount(), 1);
            EXPECT_EQ(g_TrainMarks[c.selected], 1);
        }
    }
}

TEST_F(TrainTrackingCommandsTest, ChosenTrainShowsItsTypeInTheActivePurchaseWindow)
{
    TrainTypeListState& list = g_TrainTypeList;
    list = TrainTypeListState{};
    list.count = 3;
    list.typeIds[0] = kStep175Type;
    list.typeIds[1] = kStep140Type;
    list.typeIds[2] = kStep88Type;
    // The train's type stands at position 2 of the list, so a moved row can be told from the
    // starting position 0.
    PlaceTrain(2, kStep88Type, 1.0f);
    Table->placed[2] = 0; // bought, not on the track: it still exists

    // Selecting a train already makes its type the list's; the purchase
    // window being active also moves the list's selected row and shows the
    // commentary.
    struct Case {
        const char* name;
        int active;
        int commentary;
        int row;
        int typeAfter;
        int positionAfter;
        bool text;
    } const cases[] = {
        {"purchase window active", 35, 0, 2, kStep88Type, 2, false},
        {"with the type commentary", 35, 1, 2, kStep88Type, 2, true},
        {"another window active", 12, 1, 2, kStep88Type, 0, false},
        {"a free slot", 35, 1, 4, kStep175Type, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.selectedTypeId = kStep175Type;
        list.selectedPosition = 0;
        ClearGameMessages();
        // The second case shows a text and the third expects none, so the slot is freed before
        // each command.
        g_MessageQueue.textSlot.busy = 0;
        g_ActiveWindow = c.active;
        g_OptionTable[kOptionTypeCommentary].flag = static_cast<int8_t>(c.commentary);
        EXPECT_TRUE(Command(110 + c.row));
        EXPECT_EQ(list.selectedTypeId, c.typeAfter);
        EXPECT_EQ(list.selectedPosition, c.positionAfter);
        EXPECT_EQ(g_MessageQueue.textSlot.busy != 0, c.text);
        if (c.text) {
            EXPECT_EQ(g_MessageQueue.textSlot.firstValue, 7);
            EXPECT_EQ(g_MessageQueue.textSlot.secondValue, 2);
        }
    }
    // The fixture keeps no copy of the text slot, so the test frees it itself.
    g_MessageQueue.textSlot.busy = 0;
}

TEST_F(TrainTrackingCommandsTest, ScrollBarMovesTheListWhileNoQuestionIsOpen)
{
    UiPart& bar = g_UiParts[kTrainTrackingScrollBarPart];
    // The scroll bar part needs an extent of its own here; TearDown puts the whole part back.
    bar.HitTop = 400;
    bar.HitBottom = 519;
    g_SelectedTrain = 2;

    EXPECT_TRUE(Command(109));
    EXPECT_EQ(g_TrainListTop, 1);
    EXPECT_EQ(g_SelectedTrain, 2); // the selection is not pulled into view
    EXPECT_TRUE(Command(108));
    EXPECT_EQ(g_TrainListTop, 0);

    // An open question blocks scrolling and row choice alike, and both come back as not handled.
    OpenWindow(kConfirmWindow);
    EXPECT_FALSE(Command(109));
    EXPECT_FALSE(Command(110));
    EXPECT_EQ(g_TrainListTop, 0);
    CloseWindow(kConfirmWindow);
    CloseWindow(kTrainTrackingWindow);
    // Closing the confirm window first leaves the missing tracking window as the cause of these
    // refusals, which cover the mode switches too.
    EXPECT_FALSE(Command(109));
    EXPECT_FALSE(Command(104));
    EXPECT_EQ(g_TrainCameraMode, kTrainCameraOff);
}

TEST_F(TrainTrackingCommandsTest, ModeSwitchesStoreAndRestoreTheView)
{
    struct Case {
        const char* name;
        int oldMode;
        int command;
        bool placed;
        int heightCut;
        int newMode;
        bool lookAtTrain;
        bool restoresSaved;
        bool savesView;
        bool message;
    } const cases[] = {
        {"104 while following does nothing", 1, 104, true, 0, 1, false, false, false, false},
        {"105 in the cab does nothing", 2, 105, true, 0, 2, false, false, false, false},
        {"102 from the cab ends the mode", 2, 102, true, 0, 0, true, true, false, false},
        {"102 from off follows", 0, 102, true, 0, 1, true, false, false, false},
        {"102 from following enters the cab", 1, 102, true, 0, 2, false, false, true, false},
        {"105 from off enters the cab", 0, 105, true, 0, 2, false, false, true, false},
        {"103 from the cab", 2, 103, true, 0, 0, true, true, false, false},
        {"104 from the cab", 2, 104, true, 0, 1, true, true, false, false},
        {"103 while following", 1, 103, true, 0, 0, true, false, false, false},
        {"refused under the height cut", 0, 105, true, 1, 0, false, false, false, true},
        {"refused without a train on the track", 0, 104, false, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case expects no message right after one that queues the height cut refusal.
        ClearGameMessages();
        PlaceTrain(6, kStep140Type, 1.0f);
        // Set after PlaceTrain, so that the case decides whether the train is on the track.
        Table->placed[6] = c.placed ? 1 : 0;
        g_SelectedTrain = 6;
        std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), uint8_t{0});
        // A second mark shows whether the command selected the train: a switch leaves one mark, a
        // refusal or a repeated mode leaves both.
        g_TrainMarks[9] = 1;
        g_TrainMarks[6] = 1;
        g_OptionTable[kOptionHeightCut].flag = static_cast<int8_t>(c.heightCut);
        g_TrainCameraMode = c.oldMode;
        TrainCameraState& s = g_TrainCamera;
        // The train's centre, the stored view and the current view all use different numbers, so
        // each check below tells which source a value came from.
        s.trainCentre[0] = 1500.0f;
        s.trainCentre[1] = 1700.0f;
        s.savedDistance = 150.0f;
        s.savedYaw = 1.5f;
        s.savedPitch = 0.4f;
        Control.TargetHeight = 90.0f;
        Control.LookAt(Camera, 2000.0f, 2400.0f);
        // Distance, yaw and pitch are assigned after LookAt, so the command meets exactly these
        // values.
        Camera.Distance = 300.0f;
        Camera.Yaw = 0.3f;
        Camera.Pitch = 0.6f;

        EXPECT_TRUE(Command(c.command));

        EXPECT_EQ(g_TrainCameraMode, c.newMode);
        EXPECT_EQ(MessageQueued(1, 32), c.message);
        if (c.message) {
            EXPECT_EQ(g_MessageQueue.entries[0].displayMs, 7000);
        }
        // Every switch in the table either looks at the train or stores the view, so these two
        // flags cover all cases that act.
        const bool acted = c.lookAtTrain || c.savesView;
        EXPECT_EQ(MarkedCount(), acted ? 1 : 2);
        EXPECT_FLOAT_EQ(Control.TargetX, c.lookAtTrain ? 1500.0f : 2000.0f);
        EXPECT_FLOAT_EQ(Control.TargetY, c.lookAtTrain ? 1700.0f : 2400.0f);
        // Looking at the train also sets the target height to 60; otherwise it stays at 90.
        EXPECT_FLOAT_EQ(Control.TargetHeight, c.lookAtTrain ? 60.0f : 90.0f);
        EXPECT_FLOAT_EQ(Camera.Distance, c.restoresSaved ? 150.0f : 300.0f);
        EXPECT_FLOAT_EQ(Camera.Yaw, c.restoresSaved ? 1.5f : 0.3f);
        EXPECT_FLOAT_EQ(Camera.Pitch, c.restoresSaved ? 0.4f : 0.6f);
        // The stored view is overwritten only on entering the cab. Leaving it copies the stored
        // values to the camera and keeps them, so 150 remains here.
        EXPECT_FLOAT_EQ(s.savedDistance, c.savesView ? 300.0f : 150.0f);
        EXPECT_FLOAT_EQ(s.savedYaw, c.savesView ? 0.3f : 1.5f);
        EXPECT_FLOAT_EQ(s.savedPitch, c.savesView ? 0.6f : 0.4f);
    }
}

} // namespace
