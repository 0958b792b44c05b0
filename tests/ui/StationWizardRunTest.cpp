// The station wizard on a running train: a train that would stay at its
// station for good is given a departure at 07:10 through the wizard's boxes
// and lists, and after "continue" it leaves at that minute.
#include "trains/TrainRunningFixture.h"

#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/DiagramWizardCommands.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/StationWizardWindow.h"
#include "core/GameWindowIds.h"

#include <cstring>

namespace {

// Adds the window and wizard globals to what the running train world looks after. They are copied
// in the constructor and written back in the destructor, so they are restored even when an
// assertion ends the test early.
class StationWizardRunTest : public TrainRunningWorld {
protected:
    StationWizardRunTest()
        : m_Wizard(g_DiagramWizard), m_Stops(g_WizardStopList), m_Guide(g_GuideList), m_MinuteStep(g_MinuteStep),
          m_ActiveWindow(g_ActiveWindow), m_Selected(g_SelectedTrain)
    {
        // Built-in arrays cannot be copied in the initialiser list, so these two are copied here.
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Stack, g_WindowStack, sizeof m_Stack);
    }
    // This body runs before the base class is destroyed. Putting the old wizard state back
    // therefore drops its pointers to the station record and the timetable while the world still
    // exists.
    ~StationWizardRunTest() override
    {
        g_DiagramWizard = m_Wizard;
        g_WizardStopList = m_Stops;
        g_GuideList = m_Guide;
        g_MinuteStep = m_MinuteStep;
        g_ActiveWindow = m_ActiveWindow;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_WindowStack, m_Stack, sizeof m_Stack);
    }

    // Chooses one row the way a player does: the box's command opens its list, then the row's
    // command goes through the same handler. A failed assertion here ends only this function, not
    // the calling test.
    static void Pick(int box, int row)
    {
        ASSERT_TRUE(HandleStationWizardCommand(box)) << box;
        ASSERT_TRUE(HandleStationWizardCommand(kCmdGuideRowBase + row)) << box;
    }

private:
    DiagramWizardState m_Wizard;
    WizardStopList m_Stops;
    GuideListRequest m_Guide;
    int32_t m_MinuteStep;
    int32_t m_ActiveWindow;
    int32_t m_Selected;
    GameWindowRecord m_Windows[kGameWindowCount];
    int32_t m_Stack[kGameWindowCount];
};

TEST_F(StationWizardRunTest, TheTrainLeavesAtTheDepartureSetInTheWizard)
{
    // Game time counts in milliseconds: 60 * 60 * 1000.
    const int64_t hour = 3'600'000;
    World.PlaceStation(0, 0, 1, 5, 0, 120, 60, 5);
    // The two stretches leave x 116 to 120 free for the station, five cells, and the train is
    // placed at 118 in their middle.
    StraightX(5, 59, 100, 115);
    StraightX(5, 59, 121, 140);
    Entry(0, 0) = kStopStay; // a plain stop: the train would never leave
    g_GameClock.Time = 7 * hour;
    ASSERT_TRUE(CreateTrainOfType(0, 3, 3));
    ASSERT_EQ(PlaceTrainOnTrack(0, 118, 59, 5), kTrainPlacementFits);
    // The wait below ends as soon as the train is not dwelling, so it has to be dwelling from the
    // start.
    ASSERT_EQ(Trains->state[0], kTrainDwelling);
    const int64_t laid = g_GameClock.Time;

    // The wizard's station step for train 0 at station 0.
    g_SelectedTrain = 0;
    g_DiagramWizard = DiagramWizardState{};
    g_DiagramWizard.Train = 0;
    g_DiagramWizard.StationIndex = 0;
    g_DiagramWizard.Station = &World.Stations->Records[0];
    g_DiagramWizard.Timetable = &Timetables[0];
    // The wizard, its stop list and the timetable entry all begin as a plain stay, so the
    // departure can only come from the picks below.
    g_DiagramWizard.Action = kStopActionStay;
    g_WizardStopList = WizardStopList{};
    g_WizardStopList.Entries[0] = WizardStopEntry{0, 0, kStopActionStay, 0, 7, 0};
    g_WizardStopList.Count = 1;
    // Only the open flag is set here; the wizard itself is opened through ShowGameWindow, which
    // also makes it the active window.
    g_GameWindows[kDiagramWindow].open = 1;
    ShowGameWindow(kStationWizardWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kStationWizardWindow);
    // The step window holds the game time; the test drives the clock itself.
    g_TimeSpeed.PauseFlags[kPauseFlagStationWizard] = 0;
    // With a step of 10, row 1 of the minute list stands for minute 10.
    g_MinuteStep = 10;

    Pick(kStationWizardActionPart, kStopActionDepartures);
    Pick(kStationWizardFirstHourPart, 7);
    Pick(kStationWizardFirstMinutePart, 1);
    // The picks write to the timetable at once: both the stay and the one hour flags are gone
    // before "continue" is sent.
    EXPECT_EQ(Entry(0, 0) & (kStopStay | kStopOneHour), 0);
    EXPECT_EQ(IsStopMinuteSet(7, 10, 1, Timetables[0], 0), 1);
    ASSERT_TRUE(HandleStationWizardCommand(kStationWizardContinuePart));
    EXPECT_FALSE(IsGameWindowOpen(kStationWizardWindow));
    EXPECT_EQ(g_WizardStopList.Entries[0].Action, kStopActionDepartures);
    // The clock has not run since the set-up, so the new departure must not have moved the train
    // yet.
    ASSERT_EQ(Trains->state[0], kTrainDwelling);

    // Stays -1 if the train has not left after an hour of game time; the wait then gives up and
    // the lower bound below fails.
    int64_t left = -1;
    RunUntil(
        [&] {
            if (Trains->state[0] != kTrainDwelling) {
                left = g_GameClock.Time - laid;
                return true;
            }
            return g_GameClock.Time - laid >= hour;
        },
        400, 30'000);
    // Within the frame that holds 07:10.
    EXPECT_GE(left, 10 * 60'000);
    // The margin equals the 30,000 passed to RunUntil, so the departure may be seen up to that
    // much after the minute begins.
    EXPECT_LE(left, 10 * 60'000 + 30'000);
    RemoveTrainFromTrack(0);
    DeleteTrain(0);
}

} // namespace
