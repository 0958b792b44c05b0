/*
 * Maps window ids to the functions that draw their contents. DrawWindowContents serves the
 * ordinary windows from two tables, one of which counts only while the menu bar is open, and
 * DrawEventWindowContents serves the full-screen sequences, whose functions return a result. Both
 * look up their rows through FindContents. InstallWindowContents also lends the sequences' state
 * and reset functions to the game and frame hooks, and RemoveWindowContents releases them.
 */
#include "ui/windows/WindowContents.h"

#include "core/GameHooks.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiMapViews.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "ui/windows/events/EventPictureSequence.h"
#include "ui/windows/events/GameStartSequence.h"
#include "ui/windows/events/MessageWindow.h"
#include "ui/windows/events/QuitWindow.h"
#include "ui/windows/events/StatusWindow.h"
#include "ui/windows/game/BankWindow.h"
#include "ui/windows/game/BalanceSheetWindow.h"
#include "ui/windows/game/CalendarWindow.h"
#include "ui/windows/game/CameraGrip.h"
#include "ui/windows/game/CommentWindow.h"
#include "ui/windows/game/ConstructionStageWindow.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/windows/game/ConfirmWindow.h"
#include "ui/windows/game/DropDownList.h"
#include "ui/windows/game/FileMenu.h"
#include "ui/windows/game/FilePages.h"
#include "ui/windows/game/HeightCutWindow.h"
#include "ui/windows/game/HelpMenu.h"
#include "ui/windows/game/LineProjectWindow.h"
#include "ui/windows/game/TargetPanel.h"
#include "ui/windows/game/TerrainWindow.h"
#include "ui/windows/game/TrainTrackingWindow.h"
#include "ui/windows/game/TrainPurchaseWindow.h"
#include "ui/windows/game/TrainWindow.h"
#include "ui/windows/game/DiagramWindow.h"
#include "ui/windows/game/MenuBar.h"
#include "ui/windows/game/OptionsWindow.h"
#include "ui/windows/game/PointDetailWindow.h"
#include "ui/windows/game/PointSettingsWindow.h"
#include "ui/windows/game/PointWizardWindow.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/RealEstateWindow.h"
#include "ui/windows/game/RegisterPage.h"
#include "ui/windows/game/ReportWindows.h"
#include "ui/windows/game/SatelliteMap.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "ui/windows/game/StationSettingsWindow.h"
#include "ui/windows/game/StationWizardWindow.h"
#include "ui/windows/game/StockExchangeWindow.h"
#include "ui/windows/game/TimetableDetailWindow.h"
#include "core/GameWindowIds.h"

namespace {


using WindowContentsFn = void (*)(int x, int y, int alpha);
using EventContentsFn = int (*)(int x, int y, int alpha);

// A template so that drawers returning nothing and event drawers returning an int can share one
// row layout and one search.
template <typename Fn>
struct ContentsRow {
    int Id;
    Fn Draw;
};

// Drawn whatever the state of the main menu bar.
constexpr ContentsRow<WindowContentsFn> kAlwaysDrawnContents[] = {
    {9, DrawTitleScreen},
    {60, DrawMessageWindow},
    {61, DrawDropDownList},
    {62, DrawStatusWindow},
    {64, DrawQuitWindow},
};

// Ids 1..53: drawn only while the main menu bar is open.
constexpr ContentsRow<WindowContentsFn> kMenuBarContents[] = {
    {1, DrawMenuBar},
    {2, DrawSatelliteMapWindow},
    {3, DrawCameraGrip},
    {4, DrawHeightCutWindow},
    {5, DrawTrainTrackingWindow},
    {6, DrawCalendarWindow},
    {7, DrawConstructionStageWindow},
    {8, DrawTargetPanel},
    {10, DrawFileMenu},
    {12, DrawTrainWindow},
    {13, DrawDiagramWindow},
    {14, DrawRailLayingWindow},
    {15, DrawStationFacilitiesWindow},
    {16, DrawConstructionWindow},
    {17, DrawTerrainWindow},
    {18, DrawLineProjectWindow},
    {20, DrawOptionsWindow},
    {21, DrawHelpMenu},
    {22, DrawCityWindow},
    {23, DrawCompanyWindow},
    {24, DrawManagementWindow},
    {25, DrawBalanceSheetWindow},
    {26, DrawStockExchangeWindow},
    {27, DrawBankWindow},
    {28, DrawRealEstateWindow},
    {29, DrawPointDetailWindow},
    {30, DrawTimetableDetailWindow},
    {31, DrawPointSettingsWindow},
    {32, DrawStationSettingsWindow},
    {33, DrawPointWizardWindow},
    {34, DrawStationWizardWindow},
    {35, DrawTrainPurchaseWindow},
    {36, DrawNewMapPage},
    {37, DrawModifyRegisteredPage},
    {38, DrawNewGamePage},
    {39, DrawOpenPage},
    {40, DrawSavePage},
    {41, DrawQuitPage},
    {42, DrawRegisterPage},
    {48, DrawConfirmWindow},
    {53, DrawCommentWindow},
};

// Ids 54..59. These are drawn without regard to the menu bar or the ranking entry, and each
// function's int goes straight back to the caller.
constexpr ContentsRow<EventContentsFn> kEventContents[] = {
    {54, DrawNoFundsSequence},
    {55, DrawAchievementSequence},
    {56, DrawTrillionSequence},
    {57, DrawAttractRun},
    {58, DrawGameStartSequence},
    {59, DrawBenchmarkRun},
};

// Searches the rows in order, so the first would win if an id were listed twice. The return type
// is taken from the table's Draw field, which lets one function serve both kinds of drawer. An id
// without a row, such as 11 in the menu bar table, gives null, and callers must test for it.
template <typename Table>
auto FindContents(const Table& table, int id) -> decltype(std::begin(table)->Draw)
{
    for (const auto& row : table)
        if (row.Id == id)
            return row.Draw;
    return nullptr;
}

// The windows of the game interface that the ranking entry (window 46)
// keeps from drawing while it is open.
bool HiddenByRankingEntry(int id)
{
    // Both ranges include their ends and depend on the numeric order of the ids: a new window
    // numbered inside one of them is hidden as well.
    return (id >= kTrainWindow && id <= kOptionsWindow) || (id >= kCityReportWindow && id <= kTrainPurchaseWindow);
}

// Every full-screen sequence back to its first step.
void ResetEventSequences()
{
    ResetRunSequences();
    ResetGameStartSequence();
    ResetEventPictureSequence();
}

} // namespace

// The ranking entry check comes first, so it overrides both tables. An id that has no row draws
// nothing.
void DrawWindowContents(int id, int x, int y, int alpha)
{
    if (IsGameWindowOpen(kRankingEntryWindow) && HiddenByRankingEntry(id))
        return;
    // Looked up before the menu bar test. The title screen needs this order: its id 9 lies within
    // 1..53 and would otherwise vanish whenever the menu bar is closed.
    if (const WindowContentsFn draw = FindContents(kAlwaysDrawnContents, id)) {
        draw(x, y, alpha);
        return;
    }
    // Everything left needs the open menu bar, including the bar's own contents, and an id in the
    // range the second table covers.
    if (!IsGameWindowOpen(kMenuBarWindow) || id < kMenuBarWindow || id > kCommentWindow)
        return;
    if (const WindowContentsFn draw = FindContents(kMenuBarContents, id))
        draw(x, y, alpha);
}

// An id without a row draws nothing and returns 1. The scale is accepted but ignored, so it has no
// effect on the sequences.
int DrawEventWindowContents(int id, int x, int y, int alpha, float /*scale*/)
{
    if (const EventContentsFn draw = FindContents(kEventContents, id))
        return draw(x, y, alpha);
    return 1;
}

void InstallWindowContents()
{
    // The hooks live in two tables: this one in g_GameHooks, the other two in g_UiFrameHooks. Each
    // entry set here needs its matching release in RemoveWindowContents.
    g_GameHooks.IsEventSequenceRunning = IsEventSequenceRunning;
    // The run sequence's step, which the notice banner reads, and the
    // sequences' reset on the return to the title screen.
    g_UiFrameHooks.RunSequenceStep = GetRunStep;
    g_UiFrameHooks.ResetSequences = ResetEventSequences;
}

void RemoveWindowContents()
{
    // Each hook is passed with the function installed above, so that an entry filled since by
    // another owner is left alone.
    ReleaseHook(g_GameHooks.IsEventSequenceRunning, IsEventSequenceRunning);
    ReleaseHook(g_UiFrameHooks.RunSequenceStep, GetRunStep);
    ReleaseHook(g_UiFrameHooks.ResetSequences, ResetEventSequences);
}
