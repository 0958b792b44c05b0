// The train selection: the selected train, the train marks and the platform
// marks, as the train and timetable windows change them.
#include "support/OpenWindowSet.h"
#include "trains/TrainSectionFixture.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/GameWindowIds.h"
#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/WizardStopList.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "world/CursorInfo.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace TrainSectionTesting;

// Calls SelectTrain, SelectTrainPlatform and SyncTrainPlatformSelection on the game's global state
// and checks what they leave there. The fixture copies the globals, puts in an empty train table,
// cleared marks and an empty message queue, and restores the copies afterwards. A test prepares
// old marks, an option or a window, makes its call, then reads the marks back as sorted index
// lists and the queue as comparable entries. SetUp does not set g_SelectedStationPart, so a test
// passing a combined index must set that platform count first.
struct QueuedMessage {
    int Group, Id, Ms;
    bool operator==(const QueuedMessage& o) const { return Group == o.Group && Id == o.Id && Ms == o.Ms; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QueuedMessage. A failed comparison then prints "2/15 for 7000 ms" instead of raw bytes.
void PrintTo(const QueuedMessage& m, std::ostream* os)
{
    *os << m.Group << "/" << m.Id << " for " << m.Ms << " ms";
}

// The advisor messages waiting in the queue, front first.
std::vector<QueuedMessage> QueuedMessages()
{
    std::vector<QueuedMessage> queued;
    // Inactive slots are skipped wherever they stand, so an empty result means that no slot is
    // active at all.
    for (const GameMessageSlot& slot : g_MessageQueue.entries)
        if (slot.active != 0)
            queued.push_back({slot.group, slot.id, slot.displayMs});
    return queued;
}


// m_SavedState is the first member, so it is built before the train types, the table and the
// window set and destroyed after them, once TearDown has run.
class TrainSelectionTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    // All copies are taken before the first global is changed; a copy taken later would hold the
    // test's value and carry it into the next test.
    void SetUp() override
    {
        ASSERT_TRUE(Types.Parsed());
        m_Hooks = g_GameHooks;
        m_Table = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Marks, g_TrainMarks, sizeof(m_Marks));
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof(m_PlatformMarks));
        m_Platform = g_SelectedPlatform;
        m_TrainPlatform = g_SelectedTrainPlatform;
        m_Option = g_OptionTable[kOptionPlatformTimetables];
        m_Wizard = g_DiagramWizardActive;
        m_StationPart = g_SelectedStationPart;
        m_List = g_TrainTypeList;
        m_Queue = std::make_unique<GameMessageQueue>(g_MessageQueue);
        m_Construction = g_MapConstructionMode;
        m_MessagePause = g_TimeSpeed.PauseFlags[kPauseFlagMessage];

        Trains = std::make_unique<CTrainOperation>();
        // The global is a plain pointer into the table that Trains owns. TearDown has to point it
        // back before the fixture is destroyed, or it would dangle.
        g_pTrainOperation = Trains.get();
        // The message queue empty, in game mode, with messages not held
        // back.
        g_MessageQueue = GameMessageQueue{};
        g_MapConstructionMode = 0;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 0;
        Windows.clear();
        g_DiagramWizardActive = 0;
        SetPlatformOption(0);
        std::memset(g_TrainMarks, 0, sizeof(g_TrainMarks));
        std::memset(g_TrainPlatformMarks, 0, sizeof(g_TrainPlatformMarks));
        g_SelectedTrain = 0;
        g_SelectedPlatform = 0;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        g_GameHooks = m_Hooks;
        g_pTrainOperation = m_Table;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_TrainMarks, m_Marks, sizeof(m_Marks));
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof(m_PlatformMarks));
        g_SelectedPlatform = m_Platform;
        g_SelectedTrainPlatform = m_TrainPlatform;
        g_OptionTable[kOptionPlatformTimetables] = m_Option;
        g_DiagramWizardActive = m_Wizard;
        g_SelectedStationPart = m_StationPart;
        g_TrainTypeList = m_List;
        g_MessageQueue = *m_Queue;
        g_MapConstructionMode = m_Construction;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = m_MessagePause;
    }

    static void SetPlatformOption(int on) { g_OptionTable[kOptionPlatformTimetables].flag = static_cast<int8_t>(on); }
    // A train of the fast type in slot `train`.
    void AddTrain(int train)
    {
        Trains->slotType[train] = static_cast<uint8_t>(kFastType);
        Trains->typeId[train] = static_cast<uint16_t>(kFastType);
        Trains->formation[train] = 3;
    }
    // Any value other than zero counts as a mark. The result is in ascending order, so expected
    // lists must be sorted too.
    static std::vector<int> MarkedTrains()
    {
        std::vector<int> marked;
        for (int t = 0; t < 60; ++t)
            if (g_TrainMarks[t] != 0)
                marked.push_back(t);
        return marked;
    }
    // The marked (train, platform) pairs as train x 5 + platform.
    static std::vector<int> MarkedPlatforms()
    {
        // The factor here is 5 whatever the shown station has, unlike the index
        // SelectTrainPlatform takes: train 4, platform 1 is 21 here, but 13 for a station with
        // three platforms.
        std::vector<int> marked;
        for (int t = 0; t < 60; ++t)
            for (int p = 0; p < kSelectionPlatforms; ++p)
                if (g_TrainPlatformMarks[t][p] != 0)
                    marked.push_back(t * 5 + p);
        return marked;
    }

    TrainSectionTesting::TrainCatalogueScope Types;
    std::unique_ptr<CTrainOperation> Trains;
    OpenWindowSet Windows;

private:
    GameHooks m_Hooks;
    CTrainOperation* m_Table = nullptr;
    int m_Selected = 0;
    uint8_t m_Marks[60] = {};
    uint8_t m_PlatformMarks[60][kSelectionPlatforms] = {};
    int32_t m_Platform = 0, m_TrainPlatform = 0;
    GameOptionEntry m_Option{};
    int32_t m_Wizard = 0, m_StationPart = 0;
    TrainTypeListState m_List{};
    std::unique_ptr<GameMessageQueue> m_Queue;
    int32_t m_Construction = 0, m_MessagePause = 0;
};

TEST_F(TrainSelectionTest, SelectingATrainMarksOnlyItAndItsPlatformsOnlyWithPerPlatformTimetables)
{
    // Old marks on two trains and on platform 4 of train 9 must go even though the option is off
    // and the new train gets no platform marks.
    g_TrainMarks[3] = g_TrainMarks[9] = 1;
    g_TrainPlatformMarks[9][4] = 1;

    SelectTrain(12);
    EXPECT_EQ(g_SelectedTrain, 12);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{12});
    EXPECT_TRUE(MarkedPlatforms().empty());

    SetPlatformOption(1);
    SelectTrain(20);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{20});
    // Train 20 owns the pairs from 20 x 5 = 100 to 104.
    EXPECT_EQ(MarkedPlatforms(), (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_TRUE(QueuedMessages().empty());
}

TEST_F(TrainSelectionTest, AnotherTrainEmptiesTheWizardStopsTheSameTrainKeepsThem)
{
    // The selection starts at train 0, so this call already changes the train. The stop is entered
    // after it, or the list would be emptied again.
    SelectTrain(4);
    g_WizardStopList.Entries[0].Station = 2;
    g_WizardStopList.Count = 1;

    SelectTrain(4);
    EXPECT_EQ(g_WizardStopList.Count, 1);
    EXPECT_EQ(g_WizardStopList.Entries[0].Station, 2);

    SelectTrain(5);
    // Emptying resets the entry itself as well as the count, so a reader that looks at the entries
    // without the count finds no old stop.
    EXPECT_EQ(g_WizardStopList.Count, 0);
    EXPECT_EQ(g_WizardStopList.Entries[0].Station, kWizardStopEmpty);
}

TEST_F(TrainSelectionTest, TheWizardRefusesEveryChangeOfTheSelectionWithItsMessage)
{
    // The state is written directly and the wizard switched on last, since SelectTrain would
    // refuse to set it up once the wizard is active.
    g_SelectedTrain = 4;
    g_TrainMarks[4] = 1;
    g_TrainPlatformMarks[4][1] = 1;
    g_SelectedStationPart = 5;
    g_DiagramWizardActive = 1;

    // Each refusal queues the wizard's message for seven seconds; a message
    // still pending is replaced, so the queue is emptied in between.
    const std::vector<QueuedMessage> refusal{{2, 15, 7000}};
    SelectTrain(7);
    EXPECT_EQ(QueuedMessages(), refusal);
    g_MessageQueue = GameMessageQueue{};
    // With five platforms, 13 would mean train 2, platform 3, a valid choice, so only the wizard
    // can be the reason for the refusal.
    SelectTrainPlatform(13);
    EXPECT_EQ(QueuedMessages(), refusal);
    EXPECT_EQ(g_SelectedTrain, 4);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{4});
    // Train 4, platform 1 gives 4 x 5 + 1 = 21, the mark set at the start.
    EXPECT_EQ(MarkedPlatforms(), std::vector<int>{21});
}

TEST_F(TrainSelectionTest, ACombinedIndexCountsPlatformsOfTheShownStation)
{
    struct Case {
        int Platforms, Combined, Train, Platform;
    };
    // The index divided by the platform count gives the train, the remainder the platform: 13 is 2
    // rest 3 with five platforms, but 4 rest 1 with three. 299 is the last index for 60 trains
    // with five platforms.
    const Case cases[] = {
        {5, 13, 2, 3},
        {5, 0, 0, 0},
        {5, 299, 59, 4},
        {3, 13, 4, 1},
        {1, 42, 42, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Platforms << " platforms, index " << c.Combined);
        g_SelectedStationPart = c.Platforms;
        SelectTrainPlatform(c.Combined);
        EXPECT_EQ(g_SelectedTrain, c.Train);
        EXPECT_EQ(g_SelectedPlatform, c.Platform);
        EXPECT_EQ(g_SelectedTrainPlatform, c.Combined);
        EXPECT_EQ(MarkedTrains(), std::vector<int>{c.Train});
        // One platform is marked although the per-platform option is off. The marks are not
        // cleared between cases, so each later case also shows that the previous pair was removed.
        EXPECT_EQ(MarkedPlatforms(), std::vector<int>{c.Train * 5 + c.Platform});
    }
}

TEST_F(TrainSelectionTest, ACombinedIndexWithoutAStationOrPastTheTrainsChangesNothing)
{
    g_SelectedTrain = 4;
    g_TrainMarks[4] = 1;
    g_SelectedTrainPlatform = 21;
    // A count of 0 could not even be divided by, and 6 is more than the five platforms a train has
    // marks for. With valid counts, 300 / 5 and 60 / 1 both give train 60, one past the last.
    const std::pair<int, int> cases[] = {{0, 13}, {-2, 13}, {6, 13}, {5, 300}, {5, -1}, {1, 60}};
    for (const auto& [platforms, combined] : cases) {
        SCOPED_TRACE(testing::Message() << platforms << " platforms, index " << combined);
        g_SelectedStationPart = platforms;
        SelectTrainPlatform(combined);
        EXPECT_EQ(g_SelectedTrain, 4);
        EXPECT_EQ(g_SelectedTrainPlatform, 21);
        EXPECT_EQ(MarkedTrains(), std::vector<int>{4});
        EXPECT_TRUE(MarkedPlatforms().empty());
    }
    // A train index past the table.
    SelectTrain(60);
    SelectTrain(-1);
    EXPECT_EQ(g_SelectedTrain, 4);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{4});
}

TEST_F(TrainSelectionTest, TheDiagramWindowKeepsOneTrainAndOnePlatformMarked)
{
    Windows.insert(kDiagramWindow);
    SetPlatformOption(1);
    SelectTrain(6);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{6});
    // With the per-platform timetables the train's platforms stay marked.
    EXPECT_EQ(MarkedPlatforms(), (std::vector<int>{30, 31, 32, 33, 34}));

    g_SelectedStationPart = 4;
    // Four platforms are shown, so 34 means train 8, platform 2, which is pair 8 x 5 + 2 = 42.
    // Choosing a platform marks just that one, even with the option on.
    SelectTrainPlatform(4 * 8 + 2);
    EXPECT_EQ(MarkedTrains(), std::vector<int>{8});
    EXPECT_EQ(MarkedPlatforms(), std::vector<int>{42});
}

TEST_F(TrainSelectionTest, TheSelectedTrainsTypeBecomesThePurchaseListsChoice)
{
    g_TrainTypeList.count = 2;
    g_TrainTypeList.typeIds[0] = kHighIdType;
    g_TrainTypeList.typeIds[1] = kFastType;
    g_TrainTypeList.selectedTypeId = kHighIdType;
    g_TrainTypeList.firstRow = 0;

    SelectTrain(5); // a free slot: the choice stays
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, kHighIdType);
    AddTrain(5);
    // Train 5 is already selected, so the type is taken over even when the selection itself does
    // not change.
    SelectTrain(5);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, kFastType);

    g_TrainTypeList.selectedTypeId = kHighIdType;
    g_SelectedStationPart = 2;
    // Two platforms make index 11 train 5, platform 1; the choice was set back first so that this
    // path has to change it too.
    SelectTrainPlatform(5 * 2 + 1);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, kFastType);
}

TEST_F(TrainSelectionTest, SyncingGivesEachTrainsPlatformsItsTrainMark)
{
    // The train marks decide: train 2 goes from one marked platform to all five, train 59 gains
    // 295 to 299, and the mark on unmarked train 7 is removed. This happens with the per-platform
    // option off.
    g_TrainMarks[2] = g_TrainMarks[59] = 1;
    g_TrainPlatformMarks[7][3] = 1;
    g_TrainPlatformMarks[2][0] = 1;
    SyncTrainPlatformSelection();
    EXPECT_EQ(MarkedPlatforms(), (std::vector<int>{10, 11, 12, 13, 14, 295, 296, 297, 298, 299}));
    EXPECT_EQ(MarkedTrains(), (std::vector<int>{2, 59}));
}

} // namespace
