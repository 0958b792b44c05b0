#include "ui/SessionCommands.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/DiagramWizard.h"
#include "ui/GameSetup.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"
#include "core/SlotFiles.h"
#include "core/SystemSettings.h"
#include "Common/DeviceScene.h"
#include "world/TerrainColours.h"
#include "ui/UiMapViews.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"

int32_t g_FilePageStartRequest = 0;
int32_t g_SlotSaveRequest = 0;
int32_t g_SlotDeleteRequest = 0;
int32_t g_DiagramWizardRequest = 0;

namespace {
}
int32_t g_SystemSettingsSaveRequest = 0;

int32_t g_StartKindFlag = 0;
int32_t g_SlotPageRefresh = 0;
int32_t g_SlotListRefresh = 0;
int32_t g_SystemSettingsSaved = 0;
int32_t g_BenchmarkRunRequest = -1;
int32_t g_MapMakeWorkingValues[3] = {};
int32_t g_MapMakePending = 0;
int32_t g_DateOrder = 0;

namespace {

// Told when a save did not reach the disk ("the device cannot be used"); the
// slot keeps its earlier file.
constexpr int kSaveFailedGroup = 2;
constexpr int kSaveFailedId = 57;


void ShowSessionWindow(int id, int state)
{
    ShowGameWindow(id, state);
}

// The thumbnail of the slot pages is drawn with the device, inside a scene.
void RebuildThumbnail(int slot)
{
    BeginGraphicsDeviceScene();
    RebuildSlotThumbnail(slot);
    EndGraphicsDeviceScene();
}

void StartFromFilePage()
{
    static constexpr int kPages[] = {kFileNewGamePage, kFileOpenPage, kFileNewMapPage, kFileModifyGamePage};
    for (int page : kPages) {
        if (!IsGameWindowOpen(page) || g_FilePageStartRequest == 0)
            continue;
        g_FilePageStartRequest = 0;
        ShowSessionWindow(page, 0);
        if (page == kFileNewGamePage || page == kFileOpenPage) {
            const bool inGame = g_InGameUi != 0;
            ShowSessionWindow(inGame ? kFileMenuWindow : kTitleWindow, 0);
        } else {
            ShowSessionWindow(kTitleWindow, 0);
            ShowSessionWindow(kFileMenuWindow, 0);
        }
        g_StartKindFlag = (page == kFileNewGamePage || page == kFileModifyGamePage) ? 1 : 0;
        // The start request and its fade were raised with the page's
        // answer; game time stands from here until the start sequence
        // prepares the loaded game.
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 1;
    }
}

// The save is over: the "saving" notices close once they have been shown
// for their least time.
void EndSavingNotices()
{
    g_StatusWindowState.CloseRequest = 1;
    g_WarningWindowState.CloseRequest = 1;
}

void SaveOrDeleteSlot()
{
    if (g_SlotSaveRequest != 0) {
        g_SlotSaveRequest = 0;
        BuildTerrainColorIndexMap();
        PrepareSaveState();
        g_ScenarioId = g_CurrentSlotKind == kSavedMapSlotKind ? kScenarioNewGame : kScenarioSavedGame;
        if (!SaveSlotFile(g_CurrentSlotKind))
            PostGameMessageDefault(kSaveFailedGroup, kSaveFailedId);
        ReadSlotPreviewByNumber(g_CurrentSlot, g_CurrentSlotKind);
        RebuildThumbnail(g_CurrentSlot);
        g_SlotPageRefresh = 1;
        g_SlotListRefresh = 1;
        EndSavingNotices();
    }
    if (g_SlotDeleteRequest != 0) {
        g_SlotDeleteRequest = 0;
        DeleteSlotFile();
        ReadSlotPreviewByNumber(g_CurrentSlot, g_CurrentSlotKind);
        RebuildThumbnail(g_CurrentSlot);
        ShowSessionWindow(kFileSavePage, 0);
        ShowSessionWindow(kFileSavePage, 1);
    }
}

void SaveOrDeleteConstructedMap()
{
    if (g_SlotSaveRequest != 0) {
        int32_t working[3] = {g_MapMakeWorkingValues[0], g_MapMakeWorkingValues[1], g_MapMakeWorkingValues[2]};
        const int32_t pause = g_TimeSpeed.PauseFlags[kPauseFlagWindows];
        g_SlotSaveRequest = 0;
        BackupWindowState();
        InitNewGame();
        BuildTerrainColorIndexMap();
        g_ScenarioId = kScenarioNewGame;
        if (!SaveSlotFile(g_CurrentSlotKind))
            PostGameMessageDefault(kSaveFailedGroup, kSaveFailedId);
        ReadSlotPreviewByNumber(g_CurrentSlot, g_CurrentSlotKind);
        RebuildThumbnail(g_CurrentSlot);
        RestoreWindowState();
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = pause;
        for (int i = 0; i < 3; ++i)
            g_MapMakeWorkingValues[i] = working[i];
        g_SlotPageRefresh = 1;
        g_SlotListRefresh = 1;
        g_MapMakePending = 0;
        EndSavingNotices();
    }
    if (g_SlotDeleteRequest != 0) {
        g_SlotDeleteRequest = 0;
        DeleteSlotFile();
        ReadSlotPreviewByNumber(g_CurrentSlot, g_CurrentSlotKind);
        RebuildThumbnail(g_CurrentSlot);
        ShowSessionWindow(kFileRegisterPage, 0);
        ShowSessionWindow(kFileRegisterPage, 1);
        g_MapMakeWorkingValues[0] = 1;
    }
}

} // namespace

int ProcessSessionCommands()
{
    StartFromFilePage();
    if (IsGameWindowOpen(kFileSavePage))
        SaveOrDeleteSlot();
    if (IsGameWindowOpen(kFileRegisterPage))
        SaveOrDeleteConstructedMap();
    if (IsGameWindowOpen(kDiagramWindow) && g_DiagramWizardRequest != 0) {
        g_DiagramWizardRequest = 0;
        StartDiagramWizard();
        // With time return on, the start saved the game first; its notice
        // closes once shown.
        EndSavingNotices();
        ClearDiagramWizardStep();
        // The diagram window holds game time while it is open; the wizard
        // rides along with its train, so time runs again. A wizard that did
        // not start (its time-return save failed) leaves the window holding
        // time.
        if (g_DiagramWizardActive != 0)
            g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 0;
        g_SlotListRefresh = 1;
    }
    if (IsGameWindowOpen(kLightWindow) && g_SystemSettingsSaveRequest != 0) {
        g_SystemSettingsSaveRequest = 0;
        const bool saved = SaveSystemSettings();
        g_BenchmarkRunRequest = 0;
        // Only a save that reached the disk is reported as saved.
        if (saved)
            g_SystemSettingsSaved = 1;
    }
    return 1;
}

void SelectDateOrder()
{
    if (g_LanguageIndex >= 1 && g_LanguageIndex <= 5)
        g_DateOrder = 2;
    else if (g_LanguageIndex == 6)
        g_DateOrder = 1;
    else
        g_DateOrder = 0;
}
