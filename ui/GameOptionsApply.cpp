/*
 * Turns option commands into changes of g_OptionTable and carries the table into the running game.
 * A row command is looked up in the row map that BuildOptionPageRows fills, checked against its
 * dependency and given to ChangeOption; panel commands edit the flags directly. Both ways end in
 * ApplyOptions, which derives windows, map flags, clip distance, margins and pause state from the
 * whole table again. The table is therefore the source of truth: a window or global set by hand
 * here lasts only if its flag agrees with it.
 */
#include "core/GameOptions.h"
#include "ui/GameOptionsApply.h"

#include "core/GameClockState.h"
#include "core/SystemSettings.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "render/ModelPlacement.h"
#include "render/TerrainViewSettings.h"
#include "sim/Accounts.h"
#include "sim/DevelopManager.h"
#include "trains/PointSchedule.h"
#include "trains/StationTimetable.h"
#include "trains/TrainPoses.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainTypeList.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/LanguageTexts.h"
#include "ui/PointDiagramView.h"
#include "ui/TrainSelection.h"
#include "ui/TrainTypeListScroll.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/TerrainColours.h"
#include "world/TerrainQueries.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/OptionsWindow.h"

#include <algorithm>

int32_t g_OptionPage = 0;
// Starts as zeros, not -1, but the row counts also start at 0, so no row command reads it before
// its page has been built.
int32_t g_OptionRowMap[kOptionPageCount * kOptionRowMapStride] = {};
int32_t g_OptionRowCount[kOptionPageCount] = {};
int32_t g_TrainListLength = 40;
int32_t g_TrainListTop = 0;
int32_t g_UiOriginX = 20;
int32_t g_UiOriginY = 11;
int32_t g_MinuteStep = 10;
float g_FarClip = 900.0f;

namespace {

// The highest level gives a view height limit of 11 x 20 = 220.
constexpr int kMaxHeightCutLevel = 11;
constexpr float kHeightCutStep = 20.0f;
constexpr int kLanguageOptionLast = 5;

constexpr int kLastPageCommand = 353;
constexpr int kLastRowCommand = 483;

void ShowOptionWindow(int id, int state)
{
    ShowGameWindow(id, state);
}

// Direct access to the stored flag, without a range check; the caller must pass a valid option
// number. It serves where a flag is forced to a value and not toggled.
int8_t& OptionFlag(int option)
{
    return g_OptionTable[option].flag;
}

void RaiseMapSceneRedraw()
{
    if (g_pSceneState) {
        g_pSceneState->ModelSceneFlag = 1;
        g_pSceneState->ObjectSceneFlag = 1;
    }
}

// A schedule row that branches at any minute branches all day; a row that
// never branches is cleared.
void NormalisePointSchedules()
{
    // This overwrites the rows in place, so time ranges lost here do not come back when the option
    // is switched on again. A second run changes nothing more, which matters because ApplyOptions
    // calls it each time while the option is off.
    if (!g_pDiagramRecords)
        return;
    for (int i = 0; i < kDiagramPoolSize; ++i) {
        DiagramRecord& record = g_pDiagramRecords[i];
        if ((record.Flags & 1) == 0)
            continue;
        for (int row = 0; row < kDiagramTrainRows; ++row) {
            // One non-zero byte is enough: a row with a single 0x01 becomes 0xFF throughout.
            const bool any = std::any_of(record.Rows[row], record.Rows[row] + kDiagramRowBytes,
                                         [](uint8_t b) { return b != 0; });
            if (any)
                std::fill(record.Rows[row], record.Rows[row] + kDiagramRowBytes, uint8_t{0xFF});
            else
                ClearDiagramRow(row, record);
        }
    }
}

void ClampTrainList()
{
    // The length must be set first, since both clamps below depend on it. A shrink from 60 to 40
    // moves selected train 55 to 39.
    g_TrainListLength = GetOptionFlag(kOptionLongTrainList) != 0 ? 60 : 40;
    g_SelectedTrain = std::clamp(g_SelectedTrain, 0, g_TrainListLength - 1);
    // The inner max keeps the upper bound from going negative when more rows are visible than the
    // list has entries.
    g_TrainListTop = std::clamp(g_TrainListTop, 0, std::max(0, g_TrainListLength - g_TrainListRows));
    if (g_TrainListTop > g_SelectedTrain)
        g_TrainListTop = g_SelectedTrain;
    // Scrolls just far enough to make the selection the last visible row: with 10 rows, top 5 and
    // train 30 selected, the top becomes 21 and rows 21..30 show.
    if (g_SelectedTrain > g_TrainListTop + g_TrainListRows - 1)
        g_TrainListTop = g_SelectedTrain - g_TrainListRows + 1;
}

} // namespace

void ApplyHeightCutOptions()
{
    ShowOptionWindow(kHeightCutWindow, GetOptionFlag(kOptionHeightCutPanel));
    // The display mode is set only when it differs from the map's, so repeated calls of
    // ApplyOptions do not switch it again.
    if (g_pMapData && g_OptionTable[kOptionHeightCut].flag != g_pMapData->HeightCut)
        SetTerrainDisplayMode(g_OptionTable[kOptionHeightCut].flag);
    // The stored value is clamped here and not in the table; level 3 gives a limit of 60.
    const int level = std::clamp(g_OptionTable[kOptionHeightCut].value, 0, kMaxHeightCutLevel);
    SetViewHeightLimit(static_cast<float>(level) * kHeightCutStep);
}

void ApplyOptions()
{
    // 1. Water surface.
    if (g_pMapData && g_pMapData->WaterFlag != GetOptionFlag(kOptionWaterSurface))
        g_pMapData->WaterFlag = GetOptionFlag(kOptionWaterSurface);
    // 2. Satellite map.
    ShowOptionWindow(kSatelliteWindow, GetOptionFlag(kOptionSatelliteMap));
    // 3. Whether the development recolours the map as it builds.
    if (g_pDevelopManager)
        g_pDevelopManager->MapAutoUpdate = GetOptionFlag(kOptionMapAutoUpdate) != 0 ? 1 : 0;
    // 4-6. Height-cut panel, cross-section display, view height limit.
    ApplyHeightCutOptions();
    // 7. Grid.
    if (g_pMapData) {
        // Reduced to 0 or 1, so that the comparison with the map's flag sees only a real change.
        const int grid = GetOptionFlag(kOptionGrid) != 0 ? 1 : 0;
        if (g_pMapData->GridFlag != grid)
            g_pMapData->GridFlag = grid;
    }
    // 8. The panels.
    ShowOptionWindow(kTargetWindow, GetOptionFlag(kOptionTargetPanel));
    ShowOptionWindow(kTrainTrackingWindow, GetOptionFlag(kOptionTrainTracking));
    ShowOptionWindow(kCalendarWindow, GetOptionFlag(kOptionTimerPanel));
    ShowOptionWindow(kGripWindow, GetOptionFlag(kOptionCameraGrip));
    // 9, 10. Timetable minute step, train list length.
    g_MinuteStep = GetOptionFlag(kOptionMinuteSteps) != 0 ? 1 : 10;
    ClampTrainList();
    // 11. Far clip: the last choice that is on wins.
    static constexpr float kClipDistances[4] = {700.0f, 900.0f, 1100.0f, 1500.0f};
    // The distance that stays when none of the four range options is on.
    g_FarClip = 900.0f;
    // The options are numbered in a row in the order of kClipDistances, because the difference
    // from the first one is the index. With 700 and 1100 both on, 1100 is kept.
    for (int option = kOptionViewRange700; option <= kOptionViewRange1500; ++option)
        if (GetOptionFlag(option) != 0)
            g_FarClip = kClipDistances[option - kOptionViewRange700];
    // 12. The faster display: the structures use their low-detail models at
    //     a distance; off, the full models everywhere.
    g_ForceFullDetail = GetOptionFlag(kOptionFasterDisplay) != 0 ? 0 : 1;
    // 13. Panel origin.
    if (GetOptionFlag(kOptionWideMargin) != 0) {
        g_UiOriginX = 64;
        g_UiOriginY = 36;
    } else {
        g_UiOriginX = 20;
        g_UiOriginY = 11;
    }
    // 14. The camera's far plane and the renderer's projection.
    if (CCamera* camera = GetSceneCamera()) {
        // The new far plane has to be in the camera before the rebuild, and the rebuild done
        // before the renderer takes the matrix; otherwise the renderer would keep the old clip
        // distance.
        camera->Far = g_FarClip;
        camera->RebuildProjection();
        if (g_pGLib)
            g_pGLib->GetRenderer().SetProjectionMatrix(camera->Projection);
    }
    // 15. Pause flag 0: the user stop, or the window pause while option 39
    //     is on.
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = IsWindowPauseActive() ? 1 : 0;
    // 16. Point schedules without time ranges branch all day or never.
    if (GetOptionFlag(kOptionPointBranchTimes) == 0)
        NormalisePointSchedules();
    // 17.
    SyncTrainPlatformSelection();
    // 18. Station settings per platform.
    if (GetOptionFlag(kOptionPlatformTimetables) != 0) {
        g_StopEntriesShared = 0;
        RebuildOpenDiagramViews();
    } else {
        g_StopEntriesShared = 1;
    }
    // 19.
    StampTrainsAtStations();
    // Requested on each call, whichever option changed, since the steps above do not track whether
    // the picture is affected.
    RaiseMapSceneRedraw();
}

void ResetGameOptionsToDefaults()
{
    // Only the table is reset here; windows, camera and lists follow at the next ApplyOptions.
    for (int i = 0; i < kGameOptionCount; ++i) {
        if (i == 70 || i == 71 || i == kOptionLanguage || i == 91 || i == 92 || i == 93)
            continue;
        g_OptionTable[i].flag = g_OptionTable[i].defaultFlag;
        // The flag of this option is still reset; only its stored time of day survives.
        if (i != kOptionFixedTimeOfDay)
            g_OptionTable[i].value = g_OptionTable[i].defaultValue;
    }
}

bool IsOptionListed(int option, bool mapConstruction)
{
    if (option < 0 || option >= kGameOptionCount)
        return false;
    const GameOptionEntry& entry = g_OptionTable[option];
    // A flag of -1 takes the option out of the list in both modes, whatever its listing bits say.
    if (entry.flag == -1)
        return false;
    // Bit 0 lists the option in the game and bit 1 in map construction, so a listing of 3 shows it
    // in both.
    return (entry.listing & (mapConstruction ? 2u : 1u)) != 0;
}

void BuildOptionPageRows(int page, bool mapConstruction)
{
    if (page < 0 || page >= kOptionPageCount)
        return;
    int32_t* rows = g_OptionRowMap + page * kOptionRowMapStride;
    // Clears the whole stride first, so that rows left from a longer listing or the other mode
    // cannot be chosen.
    std::fill(rows, rows + kOptionRowMapStride, -1);
    int count = 0;
    // Page 2 covers options 26..38. Listed options are packed without gaps: if 26 and 28 are
    // listed but 27 is not, rows 0 and 1 hold 26 and 28. Numbers past the last option are refused
    // by IsOptionListed.
    for (int option = page * kOptionsPerPage; option < (page + 1) * kOptionsPerPage; ++option)
        if (IsOptionListed(option, mapConstruction))
            rows[count++] = option;
    g_OptionRowCount[page] = count;
}

// Changes the table and, for some options, does work that ApplyOptions does not repeat, such as
// rebuilding a list or installing texts. The result is true for each valid number, even if the
// rule left the flag as it was.
bool ChangeOption(int n)
{
    if (n < 0 || n >= kGameOptionCount)
        return false;
    switch (n) {
    case kOptionMapAutoUpdate:
        // The terrain is redrawn only when the option goes on; switching it off leaves the map's
        // present colours.
        if (ToggleOptionFlag(n) == 1 && g_pMapData)
            RedrawWholeTerrain(*g_pMapData);
        break;
    case kOptionHeightCutPanel:
        // Height cut, train tracking and timer panel exclude each other, so the two others are
        // cleared before this one is toggled.
        OptionFlag(kOptionTrainTracking) = 0;
        OptionFlag(kOptionTimerPanel) = 0;
        // Closing the panel also ends the cross-section display, which ApplyHeightCutOptions reads
        // from this second flag.
        if (ToggleOptionFlag(n) == 0)
            OptionFlag(kOptionHeightCut) = 0;
        break;
    case kOptionTrainTracking:
        OptionFlag(kOptionHeightCutPanel) = 0;
        OptionFlag(kOptionTimerPanel) = 0;
        ToggleOptionFlag(n);
        break;
    case kOptionTimerPanel:
        OptionFlag(kOptionHeightCutPanel) = 0;
        OptionFlag(kOptionTrainTracking) = 0;
        ToggleOptionFlag(n);
        break;
    case kOptionViewRange:
        // Switching the group off returns the choice to 900, the same distance ApplyOptions falls
        // back to.
        if (OptionFlag(n) != 0) {
            OptionFlag(kOptionViewRange700) = 0;
            OptionFlag(kOptionViewRange1100) = 0;
            OptionFlag(kOptionViewRange1500) = 0;
            OptionFlag(kOptionViewRange900) = 1;
            OptionFlag(n) = 0;
        } else {
            OptionFlag(n) = 1;
        }
        break;
    case kOptionViewRange700:
    case kOptionViewRange900:
    case kOptionViewRange1100:
    case kOptionViewRange1500:
        // The four ranges act as radio buttons: all are cleared and the chosen one set, so
        // clicking the active one leaves it on.
        for (int option = kOptionViewRange700; option <= kOptionViewRange1500; ++option)
            OptionFlag(option) = 0;
        OptionFlag(n) = 1;
        break;
    case kOptionFixedTimeOfDay:
        ToggleOptionFlag(n);
        // The current game time in seconds since midnight: 14:30:00 gives (14 x 60 + 30) x 60 =
        // 52,200. It is stored when switching off as well as on.
        g_OptionTable[n].value = (GameDate.Hour * 60 + GameDate.Minute) * 60 + GameDate.Second;
        break;
    case kOptionPlatformTimetables:
        // The station settings cannot be changed once the game is over.
        if (g_MoneyTier.GameOver != 0) {
            ShowGameOverNotice();
            break;
        }
        // Any non-zero flag turns to 0, and 0 to 1.
        OptionFlag(n) = static_cast<int8_t>(1 - (GetOptionFlag(n) != 0 ? 1 : 0));
        StampTrainsAtStations();
        break;
    case kOptionPointBranchTimes:
        OptionFlag(n) = GetOptionFlag(n) == 0 ? 1 : 0;
        break;
    case kOptionReverseTrainList:
        // The purchase list in the new order, centred on the chosen type.
        ToggleOptionFlag(n);
        // The list must be in its new order before it is centred, as the selected type's position
        // changes with it.
        RebuildTrainTypeList();
        CentreTypeListOnSelectedType();
        break;
    case kOptionDigitGrouping:
        // The value follows the flag: 4 when on, 3 when off.
        g_OptionTable[n].value = ToggleOptionFlag(n) == 1 ? 4 : 3;
        break;
    case kOptionLargeFont:
        ToggleOptionFlag(n);
        break;
    case kOptionWindowPause:
        ToggleOptionFlag(n);
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = IsWindowPauseActive() ? 1 : 0;
        break;
    case kOptionLanguage: {
        GameOptionEntry& entry = g_OptionTable[n];
        entry.value = entry.value + 1;
        // Cycles through 1..5: after 5 the value 6 wraps to 1, and a stored value below 1 also
        // ends at 1.
        if (entry.value > kLanguageOptionLast || entry.value < 1)
            entry.value = 1;
        // The index is set before the installation, so that the texts and the index name the same
        // language.
        g_LanguageIndex = entry.value;
        InstallLanguageTexts();
        break;
    }
    default: {
        // The options that need nothing but a toggle. A number that is neither here nor in a case
        // above is left alone, and so is a listed one whose flag is -1.
        static constexpr int kToggled[] = {0,  1,  3,  4,  5,  6,  7,  13, 14, 20, 21, 22, 27, 28, 29, 40, 41, 42,
                                           54, 55, 56, 57, 58, 59, 60, 61, 62, 65, 66, 67, 68, 78, 79, 80, 91, 92,
                                           93, 94, 104};
        if (std::find(std::begin(kToggled), std::end(kToggled), n) != std::end(kToggled) && GetOptionFlag(n) != -1)
            ToggleOptionFlag(n);
        break;
    }
    }
    return true;
}

bool HandleOptionWindowCommand(int command)
{
    // The page is the distance from the first page command. Only g_OptionPage changes; the row map
    // is not rebuilt here.
    if (command >= kOptionsFirstCategoryPart && command <= kLastPageCommand) {
        g_OptionPage = command - kOptionsFirstCategoryPart;
        return true;
    }
    if (command >= kPartFirstRow && command <= kLastRowCommand) {
        // The clamp keeps the table lookups in range whatever g_OptionPage holds.
        const int page = std::clamp(g_OptionPage, 0, kOptionPageCount - 1);
        const int row = command - kPartFirstRow;
        // Only rows the page listed carry an option.
        if (row >= g_OptionRowCount[page])
            return true;
        const int n = g_OptionRowMap[page * kOptionRowMapStride + row];
        if (n < 0 || n >= kGameOptionCount)
            return true;
        // The dependency is a distance back to the parent option, its sign ignored: 2 or -2 on
        // option 30 both point to 28. While the parent is off the click is consumed without
        // effect; 0 means no parent.
        const int d = g_OptionTable[n].dependency;
        if (d != 0 && GetOptionFlag(n - std::abs(d)) == 0)
            return true;
        // The table must change before ApplyOptions reads it.
        ChangeOption(n);
        ApplyOptions();
        if (n == kOptionPropertyColours)
            RaiseMapSceneRedraw();
        return true;
    }
    if (command == kPartClose) {
        ShowOptionWindow(kOptionsWindow, 0);
        // Changes already act at each click; closing the window is the point where this handler
        // saves them.
        SaveSystemSettings();
        return true;
    }
    if (command == kPartSecondAction) {
        // "Reset every item to its default?": the answer yes runs
        // ResetOptionsToDefaults and ApplyOptions (the command dispatch).
        g_ConfirmRequest = ConfirmRequest{kOptionsWindow, 0, 2, 60};
        ShowOptionWindow(kConfirmWindow, 1);
        return true;
    }
    return false;
}

bool HandlePanelToggleCommand(int command)
{
    auto toggle = [](int option) { ToggleOptionFlag(option); };
    switch (command) {
    case 79: toggle(kOptionSatelliteMap); break;
    case 80: toggle(kOptionCameraGrip); break;
    case 81: toggle(kOptionGrid); break;
    case 82: toggle(kOptionTargetPanel); break;
    case 85:
        // The tracking window is closed at once, and its flag is cleared below so that
        // ApplyOptions does not open it again.
        ShowOptionWindow(kTrainTrackingWindow, 0);
        OptionFlag(kOptionTrainTracking) = 0;
        OptionFlag(kOptionTimerPanel) = 0;
        toggle(kOptionHeightCutPanel);
        break;
    case 86:
        // Whatever this call leaves, ApplyOptions sets the window from the tracking flag at the
        // end.
        ToggleGameWindow(kTrainTrackingWindow);
        OptionFlag(kOptionHeightCutPanel) = 0;
        OptionFlag(kOptionTimerPanel) = 0;
        toggle(kOptionTrainTracking);
        break;
    case 87:
        ShowOptionWindow(kTrainTrackingWindow, 0);
        OptionFlag(kOptionHeightCutPanel) = 0;
        OptionFlag(kOptionTrainTracking) = 0;
        toggle(kOptionTimerPanel);
        break;
    // These cases clear a flag instead of toggling it, so a repeated command cannot bring the
    // panel back.
    case 72: OptionFlag(kOptionSatelliteMap) = 0; break;
    case 144: OptionFlag(kOptionTargetPanel) = 0; break;
    case 96: OptionFlag(kOptionHeightCutPanel) = 0; break;
    case 106:
        ShowOptionWindow(kTrainTrackingWindow, 0);
        OptionFlag(kOptionTrainTracking) = 0;
        break;
    case 136: OptionFlag(kOptionTimerPanel) = 0; break;
    default: return false;
    }
    // Reached only by the commands handled above; this is where the changed flags open and close
    // the windows.
    ApplyOptions();
    return true;
}

bool HandleOptionsCommand(int command)
{
    // False leaves the command to the rest of the dispatch, so equal numbers in other windows are
    // not taken here.
    if (g_ActiveWindow != kOptionsWindow)
        return false;
    if (command == kPartSecondAction && IsGameWindowOpen(kConfirmWindow))
        return false;
    return HandleOptionWindowCommand(command);
}

bool HandleDisplayToggleCommand(int command)
{
    if (IsGameWindowOpen(kConfirmWindow) || IsGameWindowOpen(kFileMenuWindow) || IsGameWindowOpen(kTitleWindow))
        return false;
    return HandlePanelToggleCommand(command);
}

void ToggleSoundOption()
{
    ToggleOptionFlag(kOptionSound);
    ApplyOptions();
}
