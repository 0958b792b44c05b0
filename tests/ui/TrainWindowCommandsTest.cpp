// The commands of the train window (12) and the answers to its questions,
// through the real train table, track, accounts and message queue on the
// tool cursor's flat level-2 world: the list selecting a train, the buttons
// asking (or refusing after the game is over), selling every marked train
// that waits, reversing every marked train on the track unless a car of it
// is off the map, removing for 500,000 per car, and a click on the map
// placing the selected train only when it waits, paid only on success.
#include "core/InputState.h"
#include "ui/TrainWindowCommands.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "support/FinanceSnapshot.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TrainWindow.h"
#include "world/RailStartCandidates.h"
#include "construction/ToolCursorFixture.h"
#include "world/TrackShapes.h"
#include "core/GameWindowIds.h"
#include "ui/TrainRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTwcTestType = 10;
// The record gives this price for each of its seven car positions, so a train of n cars is worth n
// times this amount, and five cars make 5,000,000.
constexpr int64_t kTwcTestCarPrice = 1'000'000;
// Large enough that a fee of 500,000 per car never runs short by itself; the case that needs too
// little money writes its own cash.
constexpr int64_t kTwcTestFunds = 100'000'000;
constexpr int kTwcTestLevel = 2;

// Builds the raw bytes of one type record: all zero, then 32-bit values copied in at the
// catalogue's field offsets. Fields not set here stay zero, so a test that depends on another
// field has to add it.
std::vector<uint8_t> TwcTestTypeRecord()
{
    std::vector<uint8_t> record(kTrainFileRecordSize, 0);
    auto put = [&record](size_t offset, int32_t value) { std::memcpy(record.data() + offset, &value, 4); };
    put(TrainFileOffset::Enabled, 1);
    put(TrainFileOffset::MinCars, 1);
    put(TrainFileOffset::MaxCars, 7);
    put(TrainFileOffset::DefaultCars, 3);
    put(TrainFileOffset::TopSpeed, 120);
    put(TrainFileOffset::CarModelCount, 1);
    // Capacity and price are arrays of seven 32-bit values, which is why each step moves on by
    // four bytes; seven also matches the MaxCars value above.
    for (int k = 0; k < 7; ++k) {
        put(TrainFileOffset::Capacity + 4 * k, 100);
        put(TrainFileOffset::Price + 4 * k, static_cast<int32_t>(kTwcTestCarPrice));
    }
    return record;
}

// Runs each test on a train table, catalogue and track piece table of its own, put behind the
// global pointers, and puts the previous globals back afterwards. The tests set the globals
// directly, then send commands to the handlers and read the result from the tables, the finance
// record and the message queue.
class TrainWindowCommandsTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so this class's changes lie
        // entirely inside the lifetime of the base's world.
        ToolCursorTest::SetUp();
        m_Finance = std::make_unique<FinanceSnapshot>();
        // All previous values are saved before the first one is overwritten. A global that SetUp
        // or a test newly changes needs a saved copy here and its restore in TearDown, or it leaks
        // into the next test.
        m_Trains = g_pTrainOperation;
        m_Catalogue = g_pTrainDataManager;
        m_Pieces = g_pNextTrackPieceTable;
        m_Selected = g_SelectedTrain;
        m_Wizard = g_DiagramWizardActive;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        m_ListTop = g_TrainListTop;
        m_ListRows = g_TrainListRows;
        m_ListLength = g_TrainListLength;
        m_Request = g_ConfirmRequest;
        m_HeightCut = g_OptionTable[kOptionHeightCut];
        m_Sandbox = g_SandboxMode;
        m_InGame = g_InGameUi;
        m_Candidates = g_RailCandidateCount;
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);

        Pieces = std::make_unique<NextTrackPieceTable>();
        g_pNextTrackPieceTable = Pieces.get();
        BuildTrackPiecePaths();
        const std::vector<uint8_t> record = TwcTestTypeRecord();
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown, which can
        // restore everything because the saves above are already done.
        ASSERT_EQ(Catalogue.ParseTrainRecords(record.data(), kTwcTestType, 1), 1);
        g_pTrainDataManager = &Catalogue;
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();

        // The economy as a new game leaves it, its notices into the queue.
        g_GameHooks.PostGameMessage = PostGameMessage;
        // Starting with an empty queue lets Queued and AnyMessage report only what the test itself
        // caused.
        ClearGameMessages();
        // The finance data is cleared before the starting cash is set; in the other order the cash
        // would be wiped again.
        std::memset(&g_Finance, 0, sizeof g_Finance);
        g_MoneyTier = MoneyTierState{};
        g_SandboxMode = 0;
        SetStartingCash(kTwcTestFunds);

        CopyWindowDefaults();
        ResetUiInputState();
        // The options as the program keeps them.
        SetCameraOptions(nullptr);
        g_InGameUi = 1;
        g_OptionTable[kOptionHeightCut].flag = 0;
        g_OptionTable[kOptionHeightCut].value = 0;
        g_ConfirmRequest = {};
        g_RailCandidateCount = 0;
        // With the top at 0 and six visible rows, the cell commands 0 to 5 stand for trains 0 to
        // 5; a test that changes the top shifts them all by that amount.
        g_TrainListTop = 0;
        g_TrainListRows = 6;
        g_TrainListLength = 40;
        g_SelectedTrain = 0;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        ShowGameWindow(kTrainWindow, 1);
        // The command handler acts only while the train window is the active one, so every test
        // depends on this.
        ASSERT_EQ(g_ActiveWindow, kTrainWindow);
        Ui.Top(kTrainWindow);
    }
    void TearDown() override
    {
        ClearGameMessages();
        CopyWindowDefaults();
        ResetUiInputState();
        // The saved parts are copied back after the window and input resets, so whatever those
        // calls leave in the parts does not outlast the test.
        std::memcpy(g_UiParts, m_Parts, sizeof m_Parts);
        g_RailCandidateCount = m_Candidates;
        g_InGameUi = m_InGame;
        g_SandboxMode = m_Sandbox;
        g_OptionTable[kOptionHeightCut] = m_HeightCut;
        g_ConfirmRequest = m_Request;
        g_TrainListLength = m_ListLength;
        g_TrainListRows = m_ListRows;
        g_TrainListTop = m_ListTop;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        g_SelectedTrain = m_Selected;
        g_DiagramWizardActive = m_Wizard;
        // The global pointers return to the previous objects here, before the fixture's own tables
        // are destroyed with the fixture, so they are not left dangling.
        g_pNextTrackPieceTable = m_Pieces;
        g_pTrainDataManager = m_Catalogue;
        g_pTrainOperation = m_Trains;
        m_Finance.reset();
        ToolCursorTest::TearDown();
    }

    // Straight track along x (piece 32) on the ground level of row y.
    void StraightX(int y, int x0, int x1)
    {
        // Both ends are included: 60 to 200 lays 141 cells.
        for (int x = x0; x <= x1; ++x)
            World.PlaceOwner(kTwcTestLevel, x, y, kKindTrack, 32, 1);
    }
    // A train of `cars` cars bought into slot i, waiting for placement.
    void Buy(int i, int cars) { ASSERT_TRUE(CreateTrainOfType(i, kTwcTestType, cars)); }
    // A train of `cars` cars in slot i on its own straight in row 100 + 10 i.
    void BuyAndPlace(int i, int cars)
    {
        // Trains in different slots get rows ten apart, so slot 1 stands in row 110 and slot 3 in
        // row 130. The placement is called directly and not through the window, so no fee is taken
        // and the cash stays at its starting value.
        Buy(i, cars);
        const int y = 100 + 10 * i;
        StraightX(y, 60, 200);
        ASSERT_EQ(PlaceTrainOnTrack(i, 125, y, kTwcTestLevel), kTrainPlacementFits);
    }
    static void Mark(std::initializer_list<int> trains)
    {
        // Marks are only added. Setting g_SelectedTrain directly marks nothing, so tests of the
        // marked trains have to list the selected one here too.
        for (int t : trains)
            g_TrainMarks[t] = 1;
    }
    static bool Queued(int group, int id)
    {
        // The whole queue is searched, so the position of the message does not matter and other
        // messages may be waiting beside it.
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            if (slot.active != 0 && slot.group == group && slot.id == id)
                return true;
        return false;
    }
    static bool AnyMessage()
    {
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            if (slot.active != 0)
                return true;
        return false;
    }
    static FinanceRecord& Year0() { return g_Finance.Years[0]; }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    // Asks the question of `button` and answers yes.
    static void AskAndAgree(int button)
    {
        // The ASSERT macros return from this helper only, not from the calling test, which goes on
        // to its own checks after a failure here.
        ASSERT_TRUE(HandleTrainWindowCommand(button));
        ASSERT_TRUE(Open(kConfirmWindow));
        ASSERT_TRUE(HandleTrainConfirmation(kPartAction));
        EXPECT_FALSE(Open(kConfirmWindow));
    }

    // These objects are the ones behind the global pointers during a test, so the tests can read a
    // train's state here after a command has changed it through the globals.
    CTrainDataManager Catalogue;
    std::unique_ptr<CTrainOperation> Trains;
    std::unique_ptr<NextTrackPieceTable> Pieces;

private:
    // The values the globals had before the test, written in SetUp and read back only in TearDown.
    std::unique_ptr<FinanceSnapshot> m_Finance;
    CTrainOperation* m_Trains = nullptr;
    CTrainDataManager* m_Catalogue = nullptr;
    NextTrackPieceTable* m_Pieces = nullptr;
    int32_t m_Selected = 0;
    int32_t m_Wizard = 0;
    uint8_t m_Marks[kTrainCount]{};
    int32_t m_ListTop = 0;
    int m_ListRows = 0;
    int32_t m_ListLength = 0;
    ConfirmRequest m_Request{};
    GameOptionEntry m_HeightCut{};
    int32_t m_Sandbox = 0;
    int m_InGame = 0;
    int32_t m_Candidates = 0;
    UiPart m_Parts[kUiPartCount]{};
};


// The list's rows and its page keys choose a train through the selection
// alone: while the diagram wizard runs they are refused with its message
// and the wizard's train stays selected and marked.
TEST_F(TrainWindowCommandsTest, ListKeepsTheWizardsTrain)
{
    struct Case {
        const char* Name;
        int Command;
        int Chosen; // the train chosen without the wizard
    } const cases[] = {
        {"row", kTrainListCellPart + 2, 2},
        {"page down", kUiCmdPageDown, 1},
    };
    for (const Case& c : cases) {
        // Each command runs once with the wizard and once without, from the same start: train 0
        // selected and the only one marked. The second run shows that it is the wizard which
        // blocks the choice.
        for (int wizard : {1, 0}) {
            SCOPED_TRACE(std::string(c.Name) + (wizard ? ", wizard running" : ", no wizard"));
            ClearGameMessages();
            g_DiagramWizardActive = wizard;
            g_SelectedTrain = 0;
            std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
            g_TrainMarks[0] = 1;
            // The command is put in g_UiCommand as well as passed as the argument, and cleared
            // afterwards so that it does not stay pending for the next round.
            g_UiCommand = c.Command;
            // A refused choice still counts as handled: the result is true with the wizard running
            // too.
            EXPECT_TRUE(HandleTrainWindowCommand(c.Command));
            g_UiCommand = 0;
            const int selected = wizard ? 0 : c.Chosen;
            EXPECT_EQ(g_SelectedTrain, selected);
            // Checking every slot shows that the mark moves with the selection: choosing train 2
            // marks it and takes the mark from train 0.
            for (int t = 0; t < kTrainCount; ++t)
                EXPECT_EQ(g_TrainMarks[t], t == selected ? 1 : 0) << t;
            EXPECT_EQ(Queued(2, 15), wizard == 1);
        }
    }
}

TEST_F(TrainWindowCommandsTest, ButtonsAskOnlyForTheirStateOfTheSelectedTrain)
{
    // Three states to choose from: slot 2 waits, slot 3 stands on the track and slot 0 is empty.
    // Selling asks only for the first, reversing and removing only for the second.
    Buy(2, 3);
    BuyAndPlace(3, 2);
    struct Case {
        const char* Name;
        int Selected;
        int Button;
        int Variant;   // 0: nothing asked
        int MessageId;
    };
    const Case cases[] = {
        {"sell a waiting train", 2, kTrainWindowSellPart, kTrainConfirmSell, 19},
        {"sell a placed train", 3, kTrainWindowSellPart, 0, 0},
        {"sell an empty slot", 0, kTrainWindowSellPart, 0, 0},
        {"reverse a placed train", 3, kTrainWindowReversePart, kTrainConfirmReverse, 20},
        {"reverse a waiting train", 2, kTrainWindowReversePart, 0, 0},
        {"remove a placed train", 3, kTrainWindowRemovePart, kTrainConfirmRemove, 21},
        {"remove a waiting train", 2, kTrainWindowRemovePart, 0, 0},
        {"remove from an empty slot", 0, kTrainWindowRemovePart, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case's question is closed and its request cleared, so an open window or a
        // filled request can only come from this case's button.
        ShowGameWindow(kConfirmWindow, 0);
        g_ConfirmRequest = {};
        g_SelectedTrain = c.Selected;
        // The button is handled even when it asks nothing; only the confirmation window tells the
        // two outcomes apart.
        EXPECT_TRUE(HandleTrainWindowCommand(c.Button));
        EXPECT_EQ(Open(kConfirmWindow), c.Variant != 0);
        if (c.Variant != 0) {
            EXPECT_EQ(g_ConfirmRequest.kind, kTrainConfirmKind);
            EXPECT_EQ(g_ConfirmRequest.variant, c.Variant);
            EXPECT_EQ(g_ConfirmRequest.messageGroup, 7);
            EXPECT_EQ(g_ConfirmRequest.messageId, c.MessageId);
        }
    }
    // No asks once the game is over: the notice says why.
    ShowGameWindow(kConfirmWindow, 0);
    g_MoneyTier.GameOver = 1;
    // Train 2 waits, and the first case above shows that selling it normally asks, so only the end
    // of the game can stop the question here.
    g_SelectedTrain = 2;
    EXPECT_TRUE(HandleTrainWindowCommand(kTrainWindowSellPart));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_TRUE(Queued(2, 1));
}

TEST_F(TrainWindowCommandsTest, BuyOpensThePurchaseWindowForAnEmptySlot)
{
    Buy(2, 3);
    // Slot 2 already holds a train, so the command is handled but the train window stays and no
    // purchase starts.
    g_SelectedTrain = 2;
    EXPECT_TRUE(HandleTrainWindowCommand(kPartAction));
    EXPECT_TRUE(Open(kTrainWindow));
    EXPECT_FALSE(Open(kTrainPurchaseWindow));

    g_SelectedTrain = 4;
    EXPECT_TRUE(HandleTrainWindowCommand(kPartAction));
    EXPECT_FALSE(Open(kTrainWindow));
    EXPECT_TRUE(Open(kTrainPurchaseWindow));
    // Opening the purchase window costs nothing by itself.
    EXPECT_EQ(Year0().Cash, kTwcTestFunds);

    // The window acts only while it is the active one.
    EXPECT_NE(g_ActiveWindow, kTrainWindow);
    EXPECT_FALSE(HandleTrainWindowCommand(kPartClose));
    EXPECT_TRUE(Open(kTrainPurchaseWindow));
}

TEST_F(TrainWindowCommandsTest, SellingSellsEveryMarkedTrainThatWaits)
{
    // Slots 2 and 5 are marked and waiting, slot 7 is marked but on the track, and slot 9 waits
    // without a mark. Only the first two may go, with 3 + 2 = 5 cars.
    Buy(2, 3);
    Buy(5, 2);
    BuyAndPlace(7, 4);
    Buy(9, 1); // not marked
    g_SelectedTrain = 2;
    Mark({2, 5, 7});
    AskAndAgree(kTrainWindowSellPart);

    EXPECT_FALSE(Trains->IsTrainSlotUsed(2));
    EXPECT_FALSE(Trains->IsTrainSlotUsed(5));
    EXPECT_TRUE(Trains->IsTrainSlotUsed(7));
    EXPECT_EQ(Trains->placed[7], 1);
    EXPECT_TRUE(Trains->IsTrainSlotUsed(9));
    // 60 % of the five cars' price comes back as income.
    const int64_t credit = 5 * kTwcTestCarPrice * 60 / 100;
    // The credit is 5 * 1,000,000 * 60 / 100 = 3,000,000, which leaves 103,000,000 in cash.
    EXPECT_EQ(Year0().Cash, kTwcTestFunds + credit);
    EXPECT_EQ(Year0().Income[kIncomeFares], credit);
    // The fleet on the balance sheet: the train that stays on the track.
    EXPECT_EQ(Year0().TrainFleetValue, 4 * kTwcTestCarPrice * 60 / 100);
}

TEST_F(TrainWindowCommandsTest, ReversingTurnsEachMarkedTrainUnlessACarIsOffTheMap)
{
    BuyAndPlace(1, 3);
    BuyAndPlace(2, 3);
    BuyAndPlace(3, 3);
    Trains->carOffMap[2][2] = 1;            // its last car is off the map
    Trains->SetRunMode(3, 3);               // dwelling: turned but not started
    // All three trains start from the same cruising state, so a change to accelerating shows which
    // one was started again.
    for (int t : {1, 3})
        Trains->SetTrainState(t, kTrainCruise);
    Trains->SetTrainState(2, kTrainCruise);
    // The lead car is remembered because train 2 must keep it: the refusal has to leave the train
    // as it was, not turn it twice.
    const uint8_t lead2 = Trains->leadCar[2];
    g_SelectedTrain = 1;
    Mark({1, 2, 3});
    AskAndAgree(kTrainWindowReversePart);

    // The lead moves to the other end: in a train of three cars that is index 2.
    EXPECT_EQ(Trains->leadCar[1], 2);
    EXPECT_EQ(Trains->state[1], kTrainAccelerate);
    EXPECT_EQ(Trains->leadCar[2], lead2);
    EXPECT_EQ(Trains->state[2], kTrainCruise);
    // The refusal of train 2 is reported, yet trains 1 and 3 from the same answer are still
    // turned.
    EXPECT_TRUE(Queued(7, 2));
    EXPECT_EQ(Trains->leadCar[3], 2);
    EXPECT_EQ(Trains->state[3], kTrainCruise);
    EXPECT_EQ(Year0().Cash, kTwcTestFunds);
}

TEST_F(TrainWindowCommandsTest, RemovingCharges500000PerCar)
{
    BuyAndPlace(1, 4);
    BuyAndPlace(2, 2);
    Buy(3, 5); // marked but waiting: stays as it is
    // The trains were placed without the window, so their value is entered by hand. Otherwise the
    // fleet value would be zero from the start and the last check on it would prove nothing.
    SetVehicleAssetValue(CalcTrainAssetValue());
    // The fixture does not save the wizard's stop list, so this test keeps a copy and puts it back
    // once the list has been checked.
    const WizardStopList savedStops = g_WizardStopList;
    g_WizardStopList.Count = 2;
    g_WizardStopList.Current = 1;
    g_WizardStopList.Entries[0].Station = 4;
    g_SelectedTrain = 1;
    Mark({1, 2, 3});
    AskAndAgree(kTrainWindowRemovePart);
    // The wizard's stop list is emptied.
    EXPECT_EQ(g_WizardStopList.Count, 0);
    EXPECT_EQ(g_WizardStopList.Current, 0);
    EXPECT_EQ(g_WizardStopList.Entries[0].Station, kWizardStopEmpty);
    g_WizardStopList = savedStops;

    // Removing takes a train off the track but keeps it: the slot stays in use and the train waits
    // again.
    for (int t : {1, 2, 3}) {
        EXPECT_TRUE(Trains->IsTrainSlotUsed(t)) << t;
        EXPECT_EQ(Trains->placed[t], 0) << t;
    }
    // Only the 4 + 2 cars on the track are charged, 3,000,000 in all; with the five waiting cars
    // of train 3 it would be 5,500,000.
    EXPECT_EQ(Year0().Cash, kTwcTestFunds - 6 * 500'000);
    EXPECT_EQ(Year0().Cost[kCostRailway], 6 * 500'000);
    EXPECT_EQ(Year0().TrainFleetValue, 0);
    // The track is free again where the trains stood.
    EXPECT_EQ(World.Grid->Cell(kTwcTestLevel, 125, 110).State, 0);
}

TEST_F(TrainWindowCommandsTest, NoAnswersTheQuestionWithoutActing)
{
    Buy(2, 3);
    g_SelectedTrain = 2;
    Mark({2});
    ASSERT_TRUE(HandleTrainWindowCommand(kTrainWindowSellPart));
    // Cancelling is handled and closes the question just as agreeing does; the difference lies in
    // the slot and the cash below.
    EXPECT_TRUE(HandleTrainConfirmation(kPartCancel));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_TRUE(Trains->IsTrainSlotUsed(2));
    EXPECT_EQ(Year0().Cash, kTwcTestFunds);
    // Another window's question is not the train window's to answer.
    g_ConfirmRequest = {17, 0, 2, 23};
    ShowGameWindow(kConfirmWindow, 1);
    // Train 2 is still selected, marked and waiting, so a sale made by mistake would show in its
    // slot.
    EXPECT_FALSE(HandleTrainConfirmation(kPartAction));
    EXPECT_TRUE(Trains->IsTrainSlotUsed(2));
}

TEST_F(TrainWindowCommandsTest, ListRowsAndScrollBarSelectATrain)
{
    g_TrainListTop = 10;
    // The chosen train is the list's top plus the row: 10 + 4 = 14.
    EXPECT_TRUE(HandleTrainWindowCommand(kTrainListCellPart + 4));
    EXPECT_EQ(g_SelectedTrain, 14);
    EXPECT_EQ(g_TrainMarks[14], 1);
    // Rows past the visible ones are not the list's.
    EXPECT_FALSE(HandleTrainWindowCommand(kTrainListCellPart + 6));
    // Row 6 would have been train 16; the first row past the six visible ones must leave the
    // selection alone.
    EXPECT_EQ(g_SelectedTrain, 14);

    // The arrow scrolls the list; the selection stays where it is.
    UiPart& bar = g_UiParts[kPartScrollTrack];
    bar.HitTop = 100;
    // The bottom is inclusive, so six rows of 33 make a track from 100 to 297.
    bar.HitBottom = 100 + 6 * 33 - 1;
    g_UiCommand = kPartScrollDown;
    EXPECT_TRUE(HandleTrainWindowCommand(kPartScrollDown));
    EXPECT_EQ(g_TrainListTop, 11);
    EXPECT_EQ(g_SelectedTrain, 14);
    g_UiCommand = 0;

    // 465 closes the window and the purchase window with it.
    ShowGameWindow(kTrainPurchaseWindow, 1);
    // Shown after the purchase window so that the train window is the active one again and accepts
    // the close command.
    ShowGameWindow(kTrainWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kTrainWindow);
    EXPECT_TRUE(HandleTrainWindowCommand(kPartClose));
    EXPECT_FALSE(Open(kTrainWindow));
    EXPECT_FALSE(Open(kTrainPurchaseWindow));
}

TEST_F(TrainWindowCommandsTest, LevelCommandsSetThePlacementLevel)
{
    struct Case {
        const char* Name;
        int Start;
        int Command;
        int Held;        // pointer row on the held slider, -1 none
        int Space;       // pointer mode
        int Wheel;
        int Want;
    };
    const Case cases[] = {
        {"up", 5, kTrainWindowLevelUp, -1, 0, 0, 6},
        {"down", 5, kTrainWindowLevelDown, -1, 0, 0, 4},
        {"down stops at the ground", 2, kTrainWindowLevelDown, -1, 0, 0, 2},
        {"slider top cell", 5, 0, 0, 0, 0, 11},
        {"slider fourth cell", 5, 0, 3 * 12 + 5, 0, 0, 8},
        {"wheel up with space", 5, kUiWheelUp, -1, 1, kUiWheelUp, 6},
        {"wheel down with space", 5, kUiWheelDown, -1, 1, kUiWheelDown, 4},
    };
    // A held slider's level is 11 minus the pointer's distance from this top divided by 12,
    // rounded down. At distance 41, pointer row 341, that is 11 - 3 = 8.
    g_UiParts[kTrainWindowLevelPart].HitTop = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_BuildLevelSetting = c.Start;
        // The two slider cases pass command 0, so the held part alone has to change the level.
        g_HeldPart = c.Held >= 0 ? kTrainWindowLevelPart : 0;
        g_PointerY = 300 + std::max(c.Held, 0);
        g_PointerMode = c.Space;
        g_WheelCode = c.Wheel;
        EXPECT_TRUE(HandleTrainWindowCommand(c.Command));
        EXPECT_EQ(g_BuildLevelSetting, c.Want);
    }
    // A wheel step without the space bar is not the level's.
    g_HeldPart = 0;
    g_PointerMode = 0;
    g_WheelCode = kUiWheelUp;
    g_BuildLevelSetting = 5;
    EXPECT_FALSE(HandleTrainWindowCommand(kUiWheelUp));
    EXPECT_EQ(g_BuildLevelSetting, 5);
    g_WheelCode = 0;

    // With the height cut on the cut follows, within 0..11.
    g_OptionTable[kOptionHeightCut].flag = 1;
    g_OptionTable[kOptionHeightCut].value = 11;
    g_BuildLevelSetting = 11;
    // At the top level the command is still handled, but neither level nor cut goes past 11; the
    // step down then brings the cut to 10.
    EXPECT_TRUE(HandleTrainWindowCommand(kTrainWindowLevelUp));
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].value, 11);
    EXPECT_TRUE(HandleTrainWindowCommand(kTrainWindowLevelDown));
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].value, 10);
}

TEST_F(TrainWindowCommandsTest, MapClickWithoutAWaitingTrainDoesNothing)
{
    BuyAndPlace(3, 2);
    // There is free track under the cursor, so the click can only fail for want of a waiting
    // train: slots 0 and 60 are empty and train 3 is already placed.
    StraightX(50, 60, 200);
    PointAt(125, 50);
    for (int selected : {0, 3, 60}) {
        SCOPED_TRACE(selected);
        g_SelectedTrain = selected;
        // A value other than the test's level 2, so that any write to the setting by the ignored
        // click would show.
        Rail().LevelSetting = 7;
        EXPECT_FALSE(HandleTrainWindowCommand(kCmdMapClick));
        EXPECT_EQ(Rail().LevelSetting, 7);
        EXPECT_FALSE(AnyMessage());
        EXPECT_EQ(Year0().Cash, kTwcTestFunds);
        // Train 3 stays in its own row, 100 + 10 * 3, and is not moved to the cursor's row 50.
        EXPECT_EQ(Trains->Car(3, 0).cellY, 130);
    }
}

TEST_F(TrainWindowCommandsTest, RefusedPlacementCostsNothing)
{
    Buy(4, 3);
    g_SelectedTrain = 4;
    struct Case {
        const char* Name;
        int X, Y;
        int64_t Cash;
        int MessageGroup, MessageId;
    };
    // The track covers the whole row, so at column 3 a rail is present and only the nearness of
    // the edge can refuse the train.
    StraightX(50, 0, 255);
    // Three cars cost 1,500,000 to place, and the last case has 1,499,999. Its position is one
    // where placement otherwise succeeds, so the money alone decides.
    const Case cases[] = {
        {"no track under the cursor", 125, 60, kTwcTestFunds, 7, 1},
        {"too near the map's edge", 3, 50, kTwcTestFunds, 7, 3},
        {"not enough money", 125, 50, 3 * 500'000 - 1, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearGameMessages();
        Year0().Cash = c.Cash;
        // The cash was written straight into the record, so the totals are brought up to date
        // before the click is judged.
        UpdateTotals();
        PointAt(c.X, c.Y);
        // A count other than zero makes it visible that a refused click clears the candidates too.
        g_RailCandidateCount = 3;
        // A refused placement counts as handled, unlike a click with no waiting train selected,
        // which returns false.
        EXPECT_TRUE(HandleTrainWindowCommand(kCmdMapClick));
        EXPECT_TRUE(Queued(c.MessageGroup, c.MessageId));
        EXPECT_EQ(Trains->placed[4], 0);
        EXPECT_EQ(Year0().Cash, c.Cash);
        EXPECT_EQ(Year0().Cost[kCostRailway], 0);
        EXPECT_EQ(g_RailCandidateCount, 0);
        EXPECT_EQ(g_pMapData->ToolCursorFlag, 0);
    }
}

TEST_F(TrainWindowCommandsTest, PlacementAtTheCursorIsPaidOnSuccess)
{
    Buy(4, 3);
    StraightX(50, 60, 200);
    PointAt(125, 50);
    g_SelectedTrain = 4;
    EXPECT_TRUE(HandleTrainWindowCommand(kCmdMapClick));
    EXPECT_EQ(Trains->placed[4], 1);
    EXPECT_EQ(Trains->Car(4, 0).cellY, 50);
    // Three cars cost 1,500,000, leaving 98,500,000.
    EXPECT_EQ(Year0().Cash, kTwcTestFunds - 3 * 500'000);
    EXPECT_EQ(Year0().Cost[kCostRailway], 3 * 500'000);
    // Buying in the fixture leaves the fleet value at zero, so these 1,800,000 come from the
    // placement itself.
    EXPECT_EQ(Year0().TrainFleetValue, 3 * kTwcTestCarPrice * 60 / 100);
    EXPECT_FALSE(AnyMessage());
    // A second click finds the train placed: nothing more is paid.
    EXPECT_FALSE(HandleTrainWindowCommand(kCmdMapClick));
    EXPECT_EQ(Year0().Cash, kTwcTestFunds - 3 * 500'000);
}

} // namespace
