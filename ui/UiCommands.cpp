#include "core/InputState.h"
#include "ui/UiCommands.h"

#include "Common/SoundManager.h"
#include "core/GameWindowIds.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/GameOptionsApply.h"
#include "ui/CalendarCommands.h"
#include "ui/CameraCommands.h"
#include "ui/GameUi.h"
#include "ui/HelpCommands.h"
#include "ui/LineProjectCommands.h"
#include "ui/MarketCommands.h"
#include "ui/TerrainCommands.h"
#include "ui/FileCommands.h"
#include "ui/GameWindows.h"
#include "ui/MenuBarCommands.h"
#include "ui/ConstructionStageCommands.h"
#include "ui/ConstructionWindowCommands.h"
#include "ui/HeightCutCommands.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/MapPickCommands.h"
#include "ui/PointScheduleEdits.h"
#include "ui/StationTrackCountList.h"
#include "ui/RailWindowCommands.h"
#include "ui/ReportCommands.h"
#include "ui/windows/game/RailLayingWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "ui/StationWindowCommands.h"
#include "ui/ReportPages.h"
#include "ui/TextInputRequest.h"
#include "ui/TimetableCommands.h"
#include "ui/DiagramWindowCommands.h"
#include "ui/DiagramWizardCommands.h"
#include "ui/TrainPurchaseCommands.h"
#include "ui/TrainTrackingCommands.h"
#include "ui/TrainWindowCommands.h"
#include "ui/windows/game/DiagramWindow.h"
#include "ui/windows/game/TrainPurchaseWindow.h"
#include "ui/windows/game/TrainWindow.h"
#include "ui/UiInput.h"
#include "ui/windows/benchmark/TitleScreen.h"

ConfirmRequest g_ConfirmRequest = {};
GuideListRequest g_GuideList = {0, 0, 0, 1};
WarningRequest g_WarningRequest = {};
uint8_t g_RemeasureToggle = 0;
char16_t* g_TextInputTarget = nullptr;
int32_t g_TextInputMaxChars = 0;
int32_t g_QuitCancel = 0;
int32_t g_InterruptLatch = 0;
void (*g_pfnRequestAppClose)() = nullptr;

namespace {
void FadeOutMusicNow()
{
    GetSoundManager().FadeOutBgm();
}
} // namespace

void (*g_pfnFadeOutMusic)() = FadeOutMusicNow;

namespace {

constexpr int64_t kAttractIdleMs = 60000;

// Menu commands 21..32 (and 33..44, the same menus by their second parts):
// the window each switches to. 22 and 30 open their group at the page last
// shown.
constexpr int kMenuTargets[12] = {kFileMenuWindow,    kCityReportWindow,        kTrainWindow,        kDiagramWindow,
                                  kRailLayingWindow,  kStationFacilitiesWindow, kConstructionWindow, kTerrainWindow,
                                  kLineProjectWindow, kStockExchangeWindow,     kOptionsWindow,      kHelpWindow};

int MenuTarget(int command)
{
    const int menu = (command - 21) % 12;
    if (menu == 1)
        return ReportPageWindow();
    if (menu == 9)
        return MarketPageWindow();
    return kMenuTargets[menu];
}


// Window 64 takes every command: yes asks the program to close, cancel
// fades the window out.
void HandleQuitConfirmation(int command)
{
    if (command == kCmdQuitCancel) {
        g_QuitCancel = 1;
    } else if (command == kCmdQuitYes) {
        if (g_pfnRequestAppClose)
            g_pfnRequestAppClose();
        if (g_pfnFadeOutMusic)
            g_pfnFadeOutMusic();
    }
}


// The benchmark result screen (and the file pages reached from it).
bool HandleResultScreen(int command)
{
    if (g_InGameUi != 0 || !(IsGameWindowOpen(kTitleWindow) || IsAnyGameWindowOpen(kFileNewMapPage, kFileOpenPage)))
        return false;
    if (command == kCmdRemeasure) {
        if (g_RemeasureToggle == 0) {
            g_TitleIdleClock = kAttractIdleMs;
            g_RemeasureToggle = 1;
        } else {
            g_BenchmarkRunRequest = -1;
            g_RemeasureToggle = 0;
        }
        return true;
    }
    if (command == kCmdExit) {
        ShowGameWindow(kQuitConfirmationWindow, 1);
        return true;
    }
    return false;
}

// The confirmation answers whose kind has no handler built in close the
// window; so does "no" for every kind but the diagram wizard's.
bool HandleConfirmation(int command)
{
    if (!IsGameWindowOpen(kConfirmWindow))
        return false;
    if (command != kPartAction && command != kPartSecondAction && command != kPartCancel)
        return false;
    if (command == kPartCancel && g_ConfirmRequest.kind != 13) {
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    }
    switch (g_ConfirmRequest.kind) {
    case 20:
        if (command == kPartAction) {
            ResetOptionsToDefaults();
            ApplyOptions();
            ShowGameWindow(kConfirmWindow, 0);
        }
        return true;
    case 36: case 37: case 38: case 39: case 40: case 41: case 42:
        return HandleFileConfirmation(command);
    case 17:
        return HandleTerrainConfirmation(command);
    case 18:
        return HandleLineProjectConfirmation(command);
    case 12:
        return HandleTrainConfirmation(command);
    case 13:
        return HandleDiagramConfirmation(command);
    default:
        if (command == kPartCancel) {
            ShowGameWindow(kConfirmWindow, 0);
            return true;
        }
        return false;
    }
}

bool HandleMenuBar(int command)
{
    if (!IsGameWindowOpen(kMenuBarWindow) || g_DiagramWizardActive != 0)
        return false;
    const bool activeAllows = (g_ActiveWindow >= 0 && g_ActiveWindow <= kStationSettingsWindow) ||
                              (g_ActiveWindow >= kTrainPurchaseWindow && g_ActiveWindow <= kFileRegisterPage);
    if (!activeAllows || command < 21 || command > 44)
        return false;
    const int target = MenuTarget(command);
    auto closeOthers = [target](int first, int last) {
        for (int id = first; id <= last; ++id) {
            if (id != target)
                ShowGameWindow(id, 0);
        }
    };
    closeOthers(10, 28);
    closeOthers(36, 42);
    closeOthers(7, 7);
    closeOthers(29, 35);
    ToggleGameWindow(target);
    return true;
}

} // namespace

int HandleUICommand()
{
    // A wheel step is input even with no button down and no scroll part
    // under the pointer: the panels read it themselves (the game-speed
    // slider steps with it), so the frame is not dropped as idle.
    const bool anyInput = MapInputToPart() || g_WheelCode != 0;
    return DispatchUiCommand(g_UiCommand, anyInput);
}

int DispatchUiCommand(int command, bool anyInput)
{

    if (IsGameWindowOpen(kQuitConfirmationWindow)) {
        HandleQuitConfirmation(command);
        return 1;
    }
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 1)
        return 1;
    if (g_InterruptLatch != 0 && (IsGameWindowOpen(kAttractWindow) || IsGameWindowOpen(kRunWindow)))
        g_SequenceSkip = 1;
    if (g_TimeSpeed.PauseFlags[kPauseFlagTextInput] == 1) {
        // Once the edit box has let the focus go, its text is committed and
        // window 52 closes.
        FinishTextInputWhenFocusLost();
        return 1;
    }
    KeepPendingSlot();
    // A held space bar (the levelling stroke, and with the right button the
    // look-around drag) counts as input although no part was hit.
    if (!anyInput && command == 0 && g_PointerMode == 0)
        return 0;
    if (command == kCmdSoundKey)
        ToggleSoundOption();
    if (IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow)) {
        if (command == kCmdMapClick)
            ResetUiInput();
        return 1;
    }
    if (HandleResultScreen(command))
        return 1;
    if (HandleConfirmation(command))
        return 1;
    if (HandleRegisterGuideRow(command))
        return 1;
    if (HandleTerrainGuideRow(command))
        return 1;
    if (HandleStationTrackCountRow(command))
        return 1;
    if (HandleTrainPurchaseGuideRow(command))
        return 1;
    if (HandleConstructionBuildingRow(command))
        return 1;
    if (HandleMarketGuideRow(command))
        return 1;
    if (HandleMenuBar(command))
        return 1;
    if (HandleFileCommands(command))
        return 1;
    if (g_InGameUi == 1) {
        // The look-around drag and the turning keys act with the menu bar
        // closed too; the panels only while it is open.
        if (HandleCameraTurnCommand(command))
            return 1;
        if (!HandleMenuBarCommands(command))
            return 0;
        // Each panel tests the windows that hold it back (the confirmation,
        // the file menu) itself.
        if (HandleCameraPanelCommand(command))
            return 1;
        if (HandleDisplayToggleCommand(command))
            return 1;
        if (HandleHeightCutCommand(command))
            return 1;
        if (HandleTrainTrackingCommand(command))
            return 1;
        // The calendar's commands let the dispatch go on.
        HandleCalendarCommand(command);
    }
    // The building-under-construction window, then picking on the map.
    if (HandleConstructionStageCommand(command))
        return 1;
    if (HandleMapPickCommand(command))
        return 1;
    // The window sections.
    if (HandleReportWindowCommand(command))
        return 1;
    if (g_ActiveWindow == kTrainWindow && HandleTrainWindowCommand(command))
        return 1;
    if (HandleStationTimetableCommand(command))
        return 1;
    if (HandleDiagramWindowCommand(command))
        return 1;
    if (g_ActiveWindow == kRailLayingWindow && HandleRailWindowCommand(command))
        return 1;
    if (g_ActiveWindow == kStationFacilitiesWindow && HandleStationWindowCommand(command))
        return 1;
    if (g_ActiveWindow == kConstructionWindow && HandleConstructionWindowCommand(command))
        return 1;
    if (HandleTerrainCommand(command))
        return 1;
    if (HandleLineProjectCommand(command))
        return 1;
    if (HandleMarketWindowCommand(command))
        return 1;
    if (HandleOptionsCommand(command))
        return 1;
    if (HandleHelpCommand(command))
        return 1;
    if (HandlePointScheduleCommand(command))
        return 1;
    if (HandlePointWizardCommand(command))
        return 1;
    if (HandleStationWizardCommand(command))
        return 1;
    if (g_ActiveWindow == kTrainPurchaseWindow && HandleTrainPurchaseCommand(command))
        return 1;
    return 1;
}
