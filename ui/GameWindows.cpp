/*
 * Keeps the live window records, indexed by window id, and a stack that tells which window is on
 * top. ShowGameWindow is the common path for opening and closing: it may refuse, then changes the
 * record, runs the effects tied to that window, and updates the stack, from which the active
 * window and the window pause follow. The effects may open or close further windows through the
 * same path, so calls nest and their order matters. The remaining functions fill the tables from
 * the built-in ones, check the records for damage, or rebuild the stack from the open flags and
 * the two active ids.
 */
#include "ui/GameWindows.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameWindowIds.h"
#include "core/GameSections.h"
#include "core/SystemSettings.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "core/Calendar.h"
#include "sim/Loans.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Stocks.h"
#include "ui/PointDiagramView.h"
#include "trains/PointSchedule.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/ImeEditBox.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/BuildItemPreview.h"
#include "ui/ConstructionWindowCommands.h"
#include "ui/GameUi.h"
#include "ui/HelpCommands.h"
#include "ui/LineProjects.h"
#include "ui/MarketCommands.h"
#include "ui/TrainCamera.h"
#include "ui/TrainPurchaseCommands.h"
#include "ui/TrainTypeListScroll.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/FilePageState.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/SceneState.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "construction/ToolCursor.h"
#include "world/TerrainColours.h"
#include "world/TrackOccupancy.h"

#include <algorithm>
#include <cstring>

// Other code reads and writes these records directly, but setting `open` by hand skips the effects
// and the stack.
GameWindowRecord g_GameWindows[kGameWindowCount] = {};
// Slots 9 to 52 hold window ids from bottom to top, with -1 for an empty slot. There are as many
// slots as stacked ids, so a stack without duplicates cannot run out of room.
int32_t g_WindowStack[kGameWindowCount] = {};
// 0 stands for no active window, here and in the menu id below.
int32_t g_ActiveWindow = 0;
int32_t g_ActiveMenuWindow = 0;

namespace {

// The live tables start as the built-in ones.
struct WindowTableStart {
    // Runs with this file's static initialisation. A static initialiser in another file has no
    // guaranteed order against it and may still find the tables zeroed.
    WindowTableStart() { CopyWindowDefaults(); }
} g_WindowTableStart;

constexpr int kOpenSound = 30;
constexpr int kCloseSound = 31;
// GameUiStepNoticeWindow counts this down before it honours a close request.
constexpr int kNoticeMinDisplayMs = 1500;
// The smallest stock order and loan the market windows open with.
constexpr int64_t kSmallestStockOrder = 1'000'000;
constexpr int64_t kSmallestLoan = 100'000'000;

// The menus' windows: the active menu window is the topmost of these.
constexpr int kLastMenuWindow = kOptionsWindow;

bool IsWindowId(int id)
{
    return id >= 0 && id < kGameWindowCount;
}

bool IsStackedWindow(int id)
{
    return id >= kFirstStackedWindow && id <= kLastStackedWindow;
}

void SetPauseFlag(int flag, int value)
{
    g_TimeSpeed.PauseFlags[flag] = value;
}

void ClearHighlight()
{
    ClearHighlightedStructure();
}

// The point windows show the schedule of the picked point: it is looked up
// again, and when it is there the point is highlighted and the point view
// built for the selected train.
void ShowPickedPoint()
{
    const SelectedTrackCell& point = g_SelectedTrackCell;
    g_pSelectedDiagram = GetDiagramRecord(static_cast<uint32_t>(point.X), static_cast<uint32_t>(point.Y),
                                          static_cast<uint32_t>(point.Level), point.Slot);
    // With no schedule at the point the pointer is left null, while the earlier highlight and the
    // built view stay as they were.
    if (g_pSelectedDiagram == nullptr)
        return;
    ClearHighlightedStructure();
    SetHighlightedStructure(point.X, point.Y, point.Level);
    BuildPointDiagramView(g_SelectedTrain);
}

// The station windows show the picked station: its cell moves to the
// station's owner cell, and when a station is there it is highlighted and
// both station views are built for the selected train and platform.
void ShowPickedStation()
{
    SelectedStationCell& cell = g_SelectedStationCell;
    // Works on copies, so the picked cell keeps its values unless a valid owner cell is found.
    // From here on a negative x means that there is no cell.
    int x = cell.X;
    int y = cell.Y;
    int level = cell.Level;
    if (IsStructMapCell(x, y) && IsStructLevel(level))
        ResolveOwnerCell(&level, &x, &y);
    else
        x = -1;
    if (x >= 0) {
        cell.X = x;
        cell.Y = y;
        cell.Level = level;
    }
    g_pSelectedStation = x >= 0 && g_pStationTable != nullptr ? g_pStationTable->FindStationAt(x, y, level) : nullptr;
    if (g_pSelectedStation == nullptr)
        return;
    ClearHighlightedStructure();
    SetHighlightedStructure(cell.X, cell.Y, cell.Level);
    BuildStationDiagramView();
    BuildStopDiagramDetail(g_SelectedTrain, g_SelectedPlatform);
}

// The area selection steps back to its first stage when it is part-way.
void StepBackAreaSelection()
{
    if (g_pAreaSelector && g_pAreaSelector->Stage != 0)
        g_pAreaSelector->StepBack();
}

// The file pages sit at the panel origin in game, in the middle of the
// screen's upper half on the title screen.
void PlaceFilePage(GameWindowRecord& w, bool titleAware)
{
    // On a 1920 x 1080 title screen the page goes to (960, 270). Pages that are not title-aware
    // use the panel origin even there.
    if (titleAware && g_InGameUi == 0) {
        w.x = g_UiScreenWidth / 2;
        w.y = g_UiScreenHeight / 4;
    } else {
        w.x = g_UiOriginX;
        w.y = g_UiOriginY + 69;
    }
    w.slideY = 0;
}

void ApplyOpeningEffects(int id)
{
    // Called once the window is marked open but before it is on the stack, so a window closed from
    // here updates the stack without this one.
    GameWindowRecord& w = g_GameWindows[id];
    switch (id) {
    case kSatelliteWindow:
        if (GetOptionFlag(kOptionMapAutoUpdate) == 0 && g_pMapData)
            RedrawWholeTerrain(*g_pMapData);
        break;
    case kCalendarWindow:
        g_CalendarView = CalendarView{GameDate.Year, GameDate.Month, GameDate.Day};
        break;
    case kLineProjectWindow:
        g_LinePlanChanged = 1;
        break;
    case kHelpWindow:
        g_HelpPage = -1;
        break;
    case kDiagramWindow:
        g_DiagramWizardActive = 0;
        // Selecting the train again refreshes the open timetable views.
        SelectTrain(g_SelectedTrain);
        SetPauseFlag(kPauseFlagDiagram, 1);
        ClearHighlight();
        break;
    case kTrainWindow:
        g_BuildLevelSetting = 2;
        break;
    case kRailLayingWindow:
        // The tool windows open on their first sub-mode with the area tool off, so a half-made
        // selection from earlier use is not carried on.
        g_RailWindowChoice.SubMode = 0;
        g_AreaToolActive = 0;
        StepBackAreaSelection();
        g_BuildLevelSetting = 2;
        g_ItemPreview.Request.Category = 0;
        break;
    case kStationFacilitiesWindow:
        g_StationWindowChoice.SubMode = 0;
        g_AreaToolActive = 0;
        if (g_pAreaSelector)
            g_pAreaSelector->SetMode(0);
        g_BuildLevelSetting = 2;
        g_ItemPreview.Request.Category = 0;
        break;
    case kConstructionWindow:
        g_BuildTool.ConstructionSubMode = 0;
        g_AreaToolActive = 0;
        StepBackAreaSelection();
        g_ItemPreview.Request.Category = 0;
        ApplyConstructionWindowOpening();
        break;
    case kBalanceSheetWindow:
        g_MoneyTier.ShownYear = GameDate.Year;
        break;
    case kStockExchangeWindow:
        // Raises an amount that is too small and keeps a larger one: 0 becomes 1,000,000, while
        // 5,000,000 stays.
        g_StockPage.BuyCount = std::max(g_StockPage.BuyCount, kSmallestStockOrder);
        PostSelectedStockCommentary();
        break;
    case kBankWindow:
        g_LoanPage.Amount = std::max(g_LoanPage.Amount, kSmallestLoan);
        break;
    case kRealEstateWindow:
        RebuildNearbyPropertyList();
        break;
    case kPointDetailWindow:
        ShowPickedPoint();
        break;
    case kTimetableDetailWindow:
        ShowPickedStation();
        break;
    case kPointSettingsWindow:
        // The point and station settings exclude each other. Closing the other one clears the
        // highlight through its closing effects, so ShowPickedPoint must come after; the other way
        // round, the new highlight would be wiped.
        CloseGameWindowIfOpen(kStationSettingsWindow);
        CloseGameWindowIfOpen(kTimetableDetailWindow);
        ShowPickedPoint();
        break;
    case kStationSettingsWindow:
        CloseGameWindowIfOpen(kPointSettingsWindow);
        CloseGameWindowIfOpen(kPointDetailWindow);
        ShowPickedStation();
        break;
    case kPointWizardWindow:
        SetPauseFlag(kPauseFlagPointWizard, 1);
        ClearHighlight();
        break;
    case kStationWizardWindow:
        SetPauseFlag(kPauseFlagStationWizard, 1);
        ClearHighlight();
        break;
    case kTrainPurchaseWindow:
        w.slideX = 0;
        w.slideY = 0;
        // The selection has to be in range before the list is centred on it and its commentary is
        // posted.
        ClampTrainTypeSelection();
        CentreTypeListOnSelectedType();
        PostSelectedTypeCommentary();
        break;
    case kFileNewMapPage: case kFileModifyGamePage: case kFileNewGamePage: case kFileOpenPage:
        PlaceFilePage(w, true);
        break;
    case kFileSavePage: case kFileEndPage:
        PlaceFilePage(w, false);
        break;
    case kFileRegisterPage:
        PlaceFilePage(w, false);
        ForceRecomputeAreaStats();
        break;
    case kConfirmWindow:
        SetPauseFlag(kPauseFlagConfirm, 1);
        break;
    case kLightWindow:
        SetPauseFlag(kPauseFlagWindows, 1);
        break;
    case kTextInputWindow:
        // The edit box starts from the field's text and takes the keyboard.
        SetPauseFlag(kPauseFlagTextInput, 1);
        if (g_pImeEditBox) {
            g_pImeEditBox->Reset();
            g_pImeEditBox->SetText();
            g_pImeEditBox->SetFocus();
        }
        break;
    case kStatusWindow:
        // Clearing the request matters as much as the timer: one left from an earlier notice would
        // close this one as soon as its time ran out.
        g_StatusWindowState.MinDisplayMs = kNoticeMinDisplayMs;
        g_StatusWindowState.CloseRequest = 0;
        break;
    case kWarningWindow:
        g_WarningWindowState.MinDisplayMs = kNoticeMinDisplayMs;
        g_WarningWindowState.CloseRequest = 0;
        break;
    default:
        break;
    }
}

void ApplyClosingEffects(int id)
{
    // Runs after the record has been reset but before the stack is updated. A pause flag that a
    // window sets for itself on opening must be cleared here, or time stays stopped after it has
    // gone.
    switch (id) {
    case kRailLayingWindow: case kStationFacilitiesWindow: case kConstructionWindow:
        // A closed tool window leaves no area tool behind.
        if (g_pAreaSelector)
            g_pAreaSelector->SetMode(0);
        break;
    case kTrainTrackingWindow:
        EndTrainCameraOnTrackingClosed();
        break;
    case kHeightCutWindow:
        // With the panel option off, the height cut ends together with its window.
        if (GetOptionFlag(kOptionHeightCutPanel) == 0)
            g_OptionTable[kOptionHeightCut].flag = 0;
        break;
    case kConstructionStageWindow:
        ClearHighlight();
        break;
    case kDiagramWindow:
        SetPauseFlag(kPauseFlagDiagram, 0);
        break;
    case kOptionsWindow:
        // Option changes are written when the window closes, not at each switch.
        SaveSystemSettings();
        break;
    case kStockExchangeWindow:
        CloseGameWindowIfOpen(kCommentWindow);
        break;
    case kPointSettingsWindow: case kStationSettingsWindow:
        CloseGameWindowIfOpen(kPointDetailWindow);
        CloseGameWindowIfOpen(kTimetableDetailWindow);
        ClearHighlight();
        break;
    case kPointWizardWindow:
        SetPauseFlag(kPauseFlagPointWizard, 0);
        ClearHighlight();
        break;
    case kStationWizardWindow:
        SetPauseFlag(kPauseFlagStationWizard, 0);
        ClearHighlight();
        break;
    case kFileRegisterPage:
        // The register page opens on its form next time.
        g_RegisterListShown = 0;
        break;
    case kConfirmWindow:
        SetPauseFlag(kPauseFlagConfirm, 0);
        break;
    case kTextInputWindow:
        SetPauseFlag(kPauseFlagTextInput, 0);
        break;
    case kMessageWindow:
        // LastGroup and LastId are left alone, so the last shown message is still known after its
        // window has gone.
        g_MessageDisplay.Group = 0;
        g_MessageDisplay.Id = 0;
        SetPauseFlag(kPauseFlagMessage, 0);
        break;
    case kDropDownWindow:
        g_GuideList.sourceWindow = 0;
        g_GuideList.sourcePart = 0;
        g_GuideList.current = 0;
        g_GuideList.rowCount = 1;
        break;
    case kStatusWindow:
        g_StatusWindowState.MinDisplayMs = 0;
        g_StatusWindowState.CloseRequest = 0;
        break;
    case kWarningWindow:
        g_WarningWindowState.MinDisplayMs = 0;
        g_WarningWindowState.CloseRequest = 0;
        break;
    default:
        break;
    }
}

bool IsRefused(int id, int state)
{
    // Closing is not refused.
    if (state != 1)
        return false;
    if (id == kQuitConfirmationWindow) {
        // The quit confirmation does not open over a window in the range from the no-funds window
        // to the run window.
        for (int event = kNoFundsWindow; event <= kRunWindow; ++event) {
            if (g_GameWindows[event].open != 0)
                return true;
        }
        return false;
    }
    if ((id == kMessageWindow || id == kStatusWindow || id == kWarningWindow) && g_GameWindows[kRunWindow].open != 0) {
        // GameUiShowMessage raises this flag before it asks for the window. Without the reset, a
        // refused message would stop the interface with nothing on screen to close.
        SetPauseFlag(kPauseFlagMessage, 0);
        return true;
    }
    return false;
}

// The id in the highest slot of 9..52 that is at most `maxId`, else 0.
int TopStackedWindow(int maxId)
{
    for (int slot = kLastStackedWindow; slot >= kFirstStackedWindow; --slot) {
        const int held = g_WindowStack[slot];
        // The test for -1 is needed because an empty slot would also pass as at most `maxId`. With
        // 12, 30 and 45 from bottom to top and a `maxId` of 35, the result is 30.
        if (held != -1 && held <= maxId)
            return held;
    }
    return 0;
}

// g_ActiveWindow from the stack; the highest occupied slot, or 8.
int RefreshActiveWindow()
{
    for (int slot = kLastStackedWindow; slot >= kFirstStackedWindow; --slot) {
        if (g_WindowStack[slot] != -1) {
            g_ActiveWindow = g_WindowStack[slot];
            return slot;
        }
    }
    g_ActiveWindow = 0;
    return kFirstStackedWindow - 1;
}

} // namespace

void CopyWindowDefaults()
{
    std::memcpy(g_GameWindows, g_WindowDefaults, sizeof(g_GameWindows));
    std::memcpy(g_WindowStack, g_WindowStackDefaults, sizeof(g_WindowStack));
    // The active ids are simply set to 0 and not derived from the copied stack; the next
    // UpdateWindowStack brings them in line.
    g_ActiveWindow = 0;
    g_ActiveMenuWindow = 0;
}

int IsGameWindowOpen(int id)
{
    // An id outside the table counts as closed, so callers need not check it first.
    return IsWindowId(id) ? g_GameWindows[id].open : 0;
}

bool IsAnyGameWindowOpen(int first, int last)
{
    // Both ends belong to the range.
    for (int id = first; id <= last; ++id)
        if (IsGameWindowOpen(id))
            return true;
    return false;
}

void CloseGameWindowIfOpen(int id)
{
    if (IsGameWindowOpen(id))
        ShowGameWindow(id, 0);
}

void ToggleGameWindow(int id)
{
    ShowGameWindow(id, IsGameWindowOpen(id) ? 0 : 1);
}

int UpdateWindowStack(int id)
{
    // Takes the id out and, if its window is open, puts it back on top. With 12, 20 and 31 stacked
    // and id 20 open, the pass leaves 12, 31 and an empty slot, and the second loop fills that
    // slot: 12, 31, 20. For a closed window the first pass is the whole job.
    if (IsStackedWindow(id)) {
        // One pass removes the id and closes the gap it leaves.
        for (int slot = kFirstStackedWindow; slot <= kLastStackedWindow; ++slot) {
            if (g_WindowStack[slot] == id)
                g_WindowStack[slot] = -1;
            // Going upward, the gap moves one slot at a time until it lies above the last id. The
            // last slot has no neighbour to take from.
            if (g_WindowStack[slot] == -1 && slot < kLastStackedWindow) {
                g_WindowStack[slot] = g_WindowStack[slot + 1];
                g_WindowStack[slot + 1] = -1;
            }
        }
        if (g_GameWindows[id].open != 0) {
            for (int slot = kFirstStackedWindow; slot <= kLastStackedWindow; ++slot) {
                // The ids lie without gaps, so the lowest empty slot is the top of the stack.
                if (g_WindowStack[slot] == -1) {
                    g_WindowStack[slot] = id;
                    break;
                }
            }
        }
        g_ActiveMenuWindow = TopStackedWindow(kLastMenuWindow);
    }
    // Windows outside the stack get here too; they leave the stack as it is and do not become
    // active.
    return RefreshActiveWindow();
}

void ResetWindowGeometry(int id)
{
    if (!IsWindowId(id))
        return;
    GameWindowRecord& w = g_GameWindows[id];
    const GameWindowRecord& d = g_WindowDefaults[id];
    // Position and size are not copied, so a window opens again where it was last placed.
    w.flags = d.flags;
    // The value comes from the built-in record, so ShowGameWindow can close a window only if that
    // record has it closed.
    w.open = d.open;
    w.slideX = d.slideX;
    w.slideY = d.slideY;
    w.alpha = d.alpha;
    w.scale = d.scale;
    w.autoCloseMs = d.autoCloseMs;
    w.closing = d.closing;
}

void RestoreWindowDefaults(int newGameMap)
{
    for (int id = 0; id < kGameWindowCount; ++id) {
        GameWindowRecord& w = g_GameWindows[id];
        const GameWindowRecord& d = g_WindowDefaults[id];
        // Unlike ResetWindowGeometry, this restores the size and leaves open, scale, autoCloseMs
        // and closing as they are, so open windows stay open.
        w.flags = d.flags;
        w.reserved = d.reserved;
        w.slideX = d.slideX;
        w.slideY = d.slideY;
        w.alpha = d.alpha;
        w.width = d.width;
        w.height = d.height;
        // A saved game keeps the positions its player chose; a new-game map takes the built-in
        // ones.
        if (newGameMap != 0) {
            w.x = d.x;
            w.y = d.y;
        }
    }
}

bool AreToolWindowsClosed()
{
    // The construction tool windows.
    for (int id : {kRailLayingWindow, kStationFacilitiesWindow, kConstructionWindow, kTerrainWindow, kLineProjectWindow,
                   kStockExchangeWindow, kBankWindow, kRealEstateWindow}) {
        // The stock, bank and real-estate windows count as well as the building tools.
        if (g_GameWindows[id].open != 0)
            return false;
    }
    return true;
}

bool IsWindowPauseActive()
{
    bool pause = g_TimeSpeed.UserStop != 0;
    if (GetOptionFlag(kOptionWindowPause) == 1) {
        // The construction stage window has its own test, so it pauses even with no active window
        // on the stack.
        if (g_ActiveWindow != 0 || g_GameWindows[kConstructionStageWindow].open != 0)
            pause = true;
        // Tested last, so the diagram wizard and the title window override the user's own stop too
        // while the option is on.
        if (g_DiagramWizardActive != 0 || g_ActiveWindow == kTitleWindow)
            pause = false;
    }
    return pause;
}

void ShowGameWindow(int id, int state)
{
    if (!IsWindowId(id))
        return;
    // Placed before the test for an unchanged state, so asking again for a window that is already
    // open restarts the counter as well.
    if (state == 1 && (id == kAttractWindow || id == kRunWindow) && g_pSceneState)
        g_pSceneState->GetFrameCounter().Restart();

    GameWindowRecord& w = g_GameWindows[id];
    // Showing an open window again only raises it to the top: no sound, no effects and no refusal.
    if (w.open == state) {
        UpdateWindowStack(id);
        return;
    }
    if (IsRefused(id, state))
        return;

    if (state == 1) {
        // Must precede the effects and UpdateWindowStack, which puts the id on the stack only if
        // this is set.
        w.open = 1;
        if (id != kTitleWindow)
            QueueUiSound(id, kOpenSound);
        ApplyOpeningEffects(id);
        PullBackCabViewForToolWindow(id);
    } else {
        // Reset before the effects run, because a window they close in turn recomputes the pause
        // from the open flags.
        ResetWindowGeometry(id);
        if (id != kTitleWindow && id != kQuitConfirmationWindow)
            QueueUiSound(id, kCloseSound);
        ApplyClosingEffects(id);
    }

    // The stack comes first, since the pause below depends on g_ActiveWindow. With the option off,
    // the pause flag is left untouched here.
    UpdateWindowStack(id);
    if (GetOptionFlag(kOptionWindowPause) == 1)
        SetPauseFlag(kPauseFlagWindows, IsWindowPauseActive() ? 1 : 0);
}

bool IsWindowStateSound()
{
    // Positions, slides and sizes far outside any screen are damage: they
    // would overflow the frame's offset sums.
    constexpr int32_t kWindowCoordLimit = 65'536;
    auto inRange = [](int32_t v) { return v >= -kWindowCoordLimit && v <= kWindowCoordLimit; };
    for (const GameWindowRecord& w : g_GameWindows) {
        // The scale test is written as a negated range so that a NaN, which fails every
        // comparison, is rejected too.
        if ((w.open != 0 && w.open != 1) || (w.closing != 0 && w.closing != 1) || w.alpha < 0 || w.alpha > 255 ||
            !(w.scale >= 0.0f && w.scale <= 16.0f))
            return false;
        if (!inRange(w.x) || !inRange(w.y) || !inRange(w.slideX) || !inRange(w.slideY) || !inRange(w.width) ||
            !inRange(w.height))
            return false;
    }
    // Both ids serve as window indexes, so they must lie inside the table.
    return IsWindowId(g_ActiveWindow) && IsWindowId(g_ActiveMenuWindow);
}

void RebuildWindowStack()
{
    // Slots that are not filled below keep the values of the built-in stack.
    std::memcpy(g_WindowStack, g_WindowStackDefaults, sizeof(g_WindowStack));
    int slot = kFirstStackedWindow;
    const int active = g_ActiveWindow;
    // The active menu window lies under the active window: the menu window
    // the stack gives is the one the save carries, not the open one of the
    // highest id.
    const int menu = g_ActiveMenuWindow != active && g_ActiveMenuWindow <= kLastMenuWindow ? g_ActiveMenuWindow : -1;
    // Windows other than the two active ones are stacked by rising id. With 12, 20, 31 and 45
    // open, 45 active and 20 the active menu window, the result is 12, 31, 20, 45.
    for (int id = kFirstStackedWindow; id <= kLastStackedWindow; ++id) {
        if (g_GameWindows[id].open != 0 && id != active && id != menu)
            g_WindowStack[slot++] = id;
    }
    // The ids may name a window that is not open; such an id is left out, and the highest one
    // placed becomes active instead.
    if (IsStackedWindow(menu) && g_GameWindows[menu].open != 0)
        g_WindowStack[slot++] = menu;
    if (IsStackedWindow(active) && g_GameWindows[active].open != 0)
        g_WindowStack[slot] = active;
    // Both ids are read back from the finished stack, so they agree with it even where the values
    // they came in with did not.
    g_ActiveMenuWindow = TopStackedWindow(kLastMenuWindow);
    RefreshActiveWindow();
}
