// The diagram wizard's station step on OpenGL at each page size, in
// Japanese and English, with the sample data's fonts, interface pictures and
// texts: the diagram window (13) running with its stop table, and under it
// the station wizard (34) of a train that leaves at 07:10 every 30 minutes
// (the tall window) and of one that passes (the short one); read back for
// ink where each part stands and saved as screenshots.
#include "ui/windows/game/DiagramWindow.h"
#include "ui/windows/game/StationWizardWindow.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "world/StationTable.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Slot of the train and index of the station record that the fixture fills; the wizard state and
// the stop list refer to the same two numbers.
constexpr int kSwglTrain = 3;
constexpr int kSwglStation = 4;

// Replaces the train and station tables with its own and fills the wizard and its stop list so
// that they agree with each other. The base class supplies the page for each screen size.
class StationWizardWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        // Copies of the whole wizard state and stop list, taken before anything below overwrites
        // them.
        m_Wizard = std::make_unique<DiagramWizardState>(g_DiagramWizard);
        m_Stops = std::make_unique<WizardStopList>(g_WizardStopList);
        m_Active = g_DiagramWizardActive;
        m_Selected = g_SelectedTrain;
        m_TrainTable = g_pTrainOperation;
        m_StationTable = g_pStationTable;
        // TearDown restores these by index, so the order here and there must match.
        m_Options = {g_OptionTable[kOptionPlatformTimetables], g_OptionTable[kOptionTimeReturn],
                     g_OptionTable[kOptionDiagramStopTable]};
        m_StopRows = g_WizardStopRows;
        m_InGame = g_InGameUi;
        m_Origin = {g_UiOriginX, g_UiOriginY};

        // The fixture owns both tables and the globals merely point at them. TearDown puts the old
        // pointers back while the tables still exist.
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        Trains->slotType[kSwglTrain] = 1;
        Trains->placed[kSwglTrain] = 1;
        Stations = std::make_unique<CStationTable>();
        g_pStationTable = Stations.get();
        // The size of the literal includes its terminating zero: six characters and the zero make
        // 14 bytes.
        std::memcpy(Stations->Records[kSwglStation].Name, u"みなと中央駅", sizeof u"みなと中央駅");
        g_SelectedTrain = kSwglTrain;
        g_DiagramWizardActive = 1;
        g_OptionTable[kOptionPlatformTimetables].flag = 1;
        g_OptionTable[kOptionTimeReturn].flag = 1;
        // Needed for the diagram window's stop table, which the test requires to be visible.
        g_OptionTable[kOptionDiagramStopTable].flag = 1;
        g_WizardStopRows = 6;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;

        WizardStopList& list = g_WizardStopList;
        // Starts from an empty list, then adds two stops at the same station: platform 0, which
        // the train passes, and platform 1, where it departs at set times.
        list = WizardStopList{};
        list.Entries[0] = WizardStopEntry{kSwglStation, 0, kStopActionPass, 0, 0, 0};
        list.Entries[1] = WizardStopEntry{kSwglStation, 1, kStopActionDepartures, 0, 7, 4};
        list.Count = 2;
        // The index of the second stop, the one on platform 1, matching the platform set in the
        // wizard state below.
        list.Current = 1;

        DiagramWizardState& z = g_DiagramWizard;
        z = DiagramWizardState{};
        z.Train = kSwglTrain;
        z.StationIndex = kSwglStation;
        // Points into the fixture's own table, so this state must be replaced before that table is
        // freed; TearDown does so.
        z.Station = &Stations->Records[kSwglStation];
        z.Platform = 1;
        z.FirstHour = 7;
        z.FirstMinute = 10;
        z.IntervalMinutes = 30;
        z.LoadMode = 3;
        // Drops input left from before, ahead of placing the windows; TearDown does the same so
        // nothing carries over to the next test.
        ResetUiInputState();
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kDiagramWindow, 0, 0);
        PlaceWindow(kStationWizardWindow, 0, 0);
    }
    void TearDown() override
    {
        ResetUiInputState();
        g_DiagramWizard = *m_Wizard;
        g_WizardStopList = *m_Stops;
        g_DiagramWizardActive = m_Active;
        g_SelectedTrain = m_Selected;
        g_pTrainOperation = m_TrainTable;
        g_pStationTable = m_StationTable;
        // Same order as the array in SetUp: platform timetables, time return, stop table.
        g_OptionTable[kOptionPlatformTimetables] = m_Options[0];
        g_OptionTable[kOptionTimeReturn] = m_Options[1];
        g_OptionTable[kOptionDiagramStopTable] = m_Options[2];
        g_WizardStopRows = m_StopRows;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_Origin[0];
        g_UiOriginY = m_Origin[1];
        UiGlPageTest::TearDown();
    }

    // Must outlive the drawing, since the global table pointers and the wizard's Station refer to
    // them.
    std::unique_ptr<CTrainOperation> Trains;
    std::unique_ptr<CStationTable> Stations;

private:
    std::unique_ptr<DiagramWizardState> m_Wizard;
    std::unique_ptr<WizardStopList> m_Stops;
    int32_t m_Active = 0, m_Selected = 0;
    CTrainOperation* m_TrainTable = nullptr;
    CStationTable* m_StationTable = nullptr;
    std::array<GameOptionEntry, 3> m_Options{};
    int m_StopRows = 0, m_InGame = 0;
    std::array<int32_t, 2> m_Origin{};
};


// Draws both windows on one page and then counts ink inside rectangles taken from the views, so
// the checks follow the layout at each screen size instead of fixed screen positions.
TEST_P(StationWizardWindowGLTest, StationStepUnderTheRunningDiagramWindowInJapaneseAndEnglish)
{
    struct Case {
        const char* Name;
        int Action;
    };
    // Two stop kinds in two languages make four pages for each screen size. The tall window
    // belongs to the departures and the short one to the pass.
    for (const Case& c : {Case{"departures", kStopActionDepartures}, Case{"pass", kStopActionPass}}) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.Name << " language " << language);
            // The language is set both in the option and through SetLanguage, so the two agree
            // while the page is drawn.
            g_OptionTable[kOptionLanguage].value = language;
            SetLanguage(language);
            // Just the wizard's action changes between the cases; the stop list keeps its two
            // entries.
            g_DiagramWizard.Action = c.Action;
            BeginPage();
            g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
            const GameWindowRecord& d = g_GameWindows[kDiagramWindow];
            // The diagram window is drawn first because the wizard stands below its buttons, at a
            // height that comes from the diagram window's view.
            DrawDiagramWindow(d.x, d.y, 255);
            const GameWindowRecord& z = g_GameWindows[kStationWizardWindow];
            DrawStationWizardWindow(z.x, z.y, 255);
            // The page has to be ended before its ink is counted. The name gives one picture for
            // each combination, such as station-wizard-departures-ja. A fatal failure leaves the
            // test before the counts.
            ASSERT_NO_FATAL_FAILURE(EndPage(std::string("station-wizard-") + c.Name + (language == 0 ? "-ja" : "-en")));

            // The step window stands under the diagram window's buttons.
            const DiagramWindowView dv = GetDiagramWindowView();
            EXPECT_EQ(z.x, g_UiOriginX);
            EXPECT_EQ(z.y, d.y + dv.StepWindowsTop);
            // The stop kind alone decides the height, not the language or the screen size.
            EXPECT_EQ(z.height, c.Action == kStopActionDepartures ? 390 : 300);
            const StationWizardWindowView v = GetStationWizardWindowView();
            // The advisor's box with the question and the arrival heading.
            EXPECT_GT(InkIn(z.x + 100, z.y, z.x + 100 + v.TextBoxWidth, z.y + 65), 3000);
            // Limits the check to the strip where the heading stands, up to the column at which
            // the station name is cut.
            EXPECT_GT(InkIn(z.x + 120, z.y + 4, z.x + v.NameClipRight, z.y + 18), 300);
            // The stop-kind box and the work box, always usable.
            const StationWizardRowView& action = v.Rows[kStationWizardRowAction];
            // More than half of the box's 17 rows must be inked: a box 130 wide has 2210 pixels
            // and needs over 1105.
            EXPECT_GT(InkIn(z.x + action.BoxX[0], z.y + action.BoxY, z.x + action.BoxX[0] + action.BoxWidth,
                            z.y + action.BoxY + 17),
                      action.BoxWidth * 17 / 2);
            const StationWizardRowView& load = v.Rows[kStationWizardRowLoad];
            EXPECT_GT(InkIn(z.x + load.BoxX[0], z.y + load.BoxY, z.x + load.BoxX[0] + load.BoxWidth,
                            z.y + load.BoxY + 17),
                      load.BoxWidth * 17 / 2);
            // The first departure's boxes: drawn either way, dimmed for a pass.
            const StationWizardRowView& first = v.Rows[kStationWizardRowFirstDeparture];
            // Spans from the left edge of the first box to the right edge of the second, gap
            // included. The limit is low so that the dimmed boxes of a pass meet it too.
            EXPECT_GT(InkIn(z.x + first.BoxX[0], z.y + first.BoxY, z.x + first.BoxX[1] + first.BoxWidth,
                            z.y + first.BoxY + 17),
                      200);
            // "Continue".
            EXPECT_GT(InkIn(z.x + v.ContinueX, z.y + v.ContinueY, z.x + v.ContinueX + 300, z.y + v.ContinueY + 17),
                      1000);
            // The diagram window's stop table along the bottom of the screen.
            ASSERT_TRUE(dv.Table);
            // Skips the top 18 rows of the table and counts in the 34 below them, across its whole
            // width.
            EXPECT_GT(InkIn(d.x, d.y + dv.TableTop + 18, d.x + dv.TableWidth, d.y + dv.TableTop + 18 + 34), 3000);
        }
    }
}

// Runs the test once for each page size and names the runs after the size.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, StationWizardWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
