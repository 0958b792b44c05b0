/*
 * Runs the start of a game as a state machine: each call of DrawGameStartSequence does the work of
 * one g_RunStep, and g_EventSequenceClock times the steps that have a duration. Steps 0 to 2
 * blacken the screen and request the load, and step 2 then lasts until ResumeSequencesAfterMapLoad
 * sets step 3. Steps 3 to 5 wait for the banner, set up the interface and the camera and hold the
 * black. Step 6 plays the opening until its end time or a skip, when StartEnd clears the shared
 * flags. A start into the wizard takes the same steps but draws no opening.
 */
#include "ui/windows/events/GameStartSequence.h"

#include "Common/SoundManager.h"
#include "core/GameStateBlocks.h"
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "sim/Stocks.h"
#include "core/Weather.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/DiagramWizardCommands.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/TrainSelection.h"
#include "ui/UiFrame.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/UiTextures.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/game/MenuBar.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/TerrainColours.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_GameStartWizard = 0;

namespace {

// The start goes into the diagram window: the wizard was asked for, or the
// game returns to the time at which the wizard started.
bool StartIntoWizard()
{
    return g_DiagramWizardRequest != 0 || g_WizardTimeReturn != 0;
}

constexpr int kStartTrainCount = 60;
constexpr int32_t kStartStockPrice = 1000;
constexpr int64_t kStartFadeMs = 200;
constexpr int64_t kStartBlackMs = 200;
constexpr int64_t kStartWizardSkipMs = 200;
constexpr float kStartBannerDoneProgress = 0.01f;
// A new game's view starts far out and turned by three eighths of a turn.
constexpr float kStartFarDistance = 400.0f;
constexpr float kStartFarYawTurn = 2.3561945f;
constexpr float kStartFarPitch = 1.4f;
constexpr float kStartSwoopRate = 1.001f;
constexpr float kStartSwoopMinStep = 0.000005f;
constexpr int kStartTitlePlatePart = 630;
constexpr float kStartTitlePlateScale = 4.6875f; // 600 pixels of a 128-pixel plate
constexpr int64_t kStartBannerFirst = 2400;
constexpr int64_t kStartBannerRiseEnd = 2650;
constexpr int64_t kStartBannerHoldEnd = 5200;
constexpr int64_t kStartBannerEnd = 6600;

void StartBlack(int alpha)
{
    FillScreenRect(0.0f, 0.0f, static_cast<float>(g_UiScreenWidth - 1), static_cast<float>(g_UiScreenHeight - 1),
                   alpha, 0x000000u);
}

bool StartIsNewGame() { return g_StartKindFlag != 0; }
bool StartInGameMode() { return g_MapConstructionMode == 0; }

// The camera follows the sequence only while it is free (not following a
// train or riding in its cab).
bool StartCameraIsFree()
{
    return GetTrainCameraMode() == 0;
}

// Step 2: the interface clears away and the scene loads the current slot.
void StartAskForLoad()
{
    // The loop runs over the numeric ids, both ends included, so a window given an id in this
    // range is closed by a game start too.
    for (int id = kMenuBarWindow; id <= kWarningWindow; ++id)
        CloseGameWindowIfOpen(id);
    StartBlack(255);
    g_OptionTable[kOptionPlatformTimetables].flag = 0;
    SyncTrainPlatformSelection();
    g_StopEntriesShared = 1;
    // A start into the wizard leaves out the opening that would start the
    // load's music: the load then prepares none.
    g_GameStartWizard = StartIntoWizard() ? 1 : 0;
    // Has to be set before RequestMapLoad, because the load decides by it whether to prepare
    // music.
    g_StartKeepsMusic = g_GameStartWizard;
    if (g_pSceneState)
        g_pSceneState->RequestMapLoad();
    GetSoundManager().FadeOutBgm();
}

void StartFillTrainIcons()
{
    const CTrainOperation* ops = g_pTrainOperation;
    for (int train = 0; train < kStartTrainCount; ++train) {
        // An empty slot, or a missing train table, asks for type -1. The icon and loadedNow are
        // dropped: the call is made for its effect on the icon cache, while the screen is still
        // black.
        const int type = ops && ops->IsTrainSlotUsed(train) ? ops->GetTrainTypeId(train) : -1;
        int loadedNow = 0;
        GetCachedTrainIcon(type, &loadedNow);
    }
}

// Step 4: the game interface on the loaded map.
void StartPrepare()
{
    StartBlack(255);
    // Arms the music stop of StartOpening, which runs once while this state is 0 and then sets it
    // to 1.
    g_SequenceMusicState = 0;
    if (g_pMapData)
        RedrawWholeTerrain(*g_pMapData);
    StartFillTrainIcons();
    ShowGameWindow(kMenuBarWindow, 0);
    if (GetOptionFlag(kOptionSatelliteMap) == 1)
        ShowGameWindow(kSatelliteWindow, 1);
    ShowGameWindow(kGameStartWindow, 1);
    g_Weather.PlanFlag = 1; // the weather particles start afresh
    g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
    if (g_pSceneState)
        g_pSceneState->ResetView();

    // Asked again because the wizard may have been requested since the load began. This can set
    // the flag but does not clear what StartAskForLoad stored.
    if (StartIntoWizard())
        g_GameStartWizard = 1;
    const bool newGame = StartIsNewGame();
    g_SequenceCamera = g_TitleCamera;
    // Only a new game in game mode swoops. A loaded game, a map under construction and a wizard
    // start keep the goal pose from the line above, so the view stands still.
    if (newGame && StartInGameMode() && g_GameStartWizard == 0) {
        g_SequenceCamera.Distance = kStartFarDistance;
        g_SequenceCamera.Yaw += kStartFarYawTurn;
        g_SequenceCamera.Pitch = kStartFarPitch;
    }
    PutSceneCameraOn(g_SequenceCamera);
    // The load's own rebuild was used up by the first running frame after
    // it, before the view came here.
    MarkMapSceneForRebuild();

    g_InGameUi = 1;
    // A loaded game gets the tool cursor now; a new game gets it in StartEnd, after the opening.
    if (!newGame && g_pMapData)
        g_pMapData->ToolCursorFlag = 1;
    if (!StartInGameMode()) {
        // A map under construction starts with the game time stopped. The value is copied into the
        // windows' pause flag below, so it must be set before that copy.
        g_TimeSpeed.UserStop = 1;
        if (g_CurrentSlotKind == kExtraSlotKind) {
            for (StockRecord& stock : g_StockRecords) {
                stock.Price = kStartStockPrice;
                stock.Change = 0;
            }
            g_OptionTable[kOptionGrid].flag = 1;
        }
    }
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = g_TimeSpeed.UserStop;
    // Comes after the grid flag above, so that the options are applied with the grid already
    // switched on.
    ApplyOptions();
    g_RunStep = 5;
    g_EventSequenceClock = 0;
    if (g_GameStartWizard != 0)
        ShowGameWindow(kDiagramWindow, 1);
}

void StartDrawTitleBanner(int64_t t)
{
    const int opacity = GameStartBannerOpacity(t);
    if (opacity <= 0)
        return;
    const int w = g_UiScreenWidth, h = g_UiScreenHeight;
    // The plate is 600 pixels wide, so w / 2 - 300 centres it. On a screen 1,080 high its top is
    // at 810 and the text starts at 814.
    const float plateX = static_cast<float>(w / 2 - 300), plateY = static_cast<float>(h * 75 / 100);
    DrawScreenPartSmooth(kStartTitlePlatePart, opacity, plateX, plateY, plateX, plateY, kStartTitlePlateScale, 1.0f,
                         0.0f);
    DrawWindowText(w / 2, h * 75 / 100 + 4, 1, opacity, kTextLightColour, 1, g_GameHeader.GameName);
}

void StartEnd()
{
    ShowGameWindow(kGameStartWindow, 0);
    CloseGameWindowIfOpen(kRunWindow);
    g_GameStartRequest = 0;
    g_RunStep = 0;
    // A skip left at 1 would end the next sequence that tests it in its first frame.
    g_SequenceSkip = 0;
    // Puts the view exactly on the goal, which the swoop may not have reached, above all after a
    // skip. A train camera chosen in the meantime is left alone.
    if (StartCameraIsFree())
        PutSceneCameraOn(g_TitleCamera);
    g_DiagramWizardRequest = 0;
    g_WizardTimeReturn = 0;
    g_GameStartWizard = 0;
    g_StartKeepsMusic = 0;
    ShowGameWindow(kMenuBarWindow, 1);
    g_UiResetRequest = 1;
    ApplyOptions();
    if (g_pMapData)
        g_pMapData->ToolCursorFlag = 1;
}

// Step 6, one frame of the opening; true when it has ended.
bool StartOpening(int alpha)
{
    const int64_t t = g_EventSequenceClock;
    const bool newGame = StartIsNewGame();
    if (g_GameStartWizard == 0) {
        // The black thins out from 255 to 0: at 100 ms, 100 * 255 / 200 gives 127 and the opacity
        // is 128.
        if (t <= kStartFadeMs)
            StartBlack(static_cast<int>(255 - t * 255 / kStartFadeMs));
        if (g_SequenceMusicState == 0) {
            GetSoundManager().RequestBgmStop();
            g_SequenceMusicState = 1;
        }
        DrawTitleLogo(static_cast<float>(g_UiScreenWidth / 2), static_cast<float>(g_UiScreenHeight / 2),
                      GameStartLogoScale(g_CurrentSlotKind, t), 0.0f, 1.0f, 0.0f, alpha);
        if (newGame)
            StartDrawTitleBanner(t);
        if (newGame && StartInGameMode() && StartCameraIsFree()) {
            // The eased pose is stored back and is the start of the next frame's step, so the view
            // closes in on the goal from wherever it stands.
            g_SequenceCamera = GameStartSwoop(g_SequenceCamera, g_TitleCamera);
            PutSceneCameraOn(g_SequenceCamera);
        }
    } else if (t >= kStartWizardSkipMs) {
        // Raises the skip itself, so the test below ends the sequence in this same frame. A wizard
        // start thus spends about 200 ms here instead of the full opening time.
        g_SequenceSkip = 1;
    }
    const int64_t end = newGame ? kGameStartNewGameEndMs : kGameStartLoadedEndMs;
    if (t >= end || g_SequenceSkip == 1) {
        StartEnd();
        return true;
    }
    return false;
}

} // namespace

float GameStartLogoScale(int slotKind, int64_t t)
{
    // Grows in a straight line from 0.7 at 250 ms to 1.0 at 7,000 ms; at 3,625 ms half the way is
    // done and the scale is 0.85.
    if (slotKind == kNewGameSlotKind) {
        if (t >= 250 && t < 7000)
            return 0.7f + static_cast<float>(t - 250) * 0.3f / 6750.0f;
        return 1.0f;
    }
    // The same kind of line from 0.5 at 250 ms to 1.0 at 1,600 ms; at 925 ms the scale is 0.75.
    if (t >= 250 && t < 1600)
        return 1.0f - 0.5f * (1.0f - static_cast<float>(t - 250) / 1350.0f);
    return 1.0f;
}

int GameStartBannerOpacity(int64_t t)
{
    // Rises over 250 ms, holds until 5,200 ms and falls until 6,600 ms, so the banner is gone
    // before a new game's opening ends at 7,300 ms.
    return RiseHoldFallOpacity(t, kStartBannerFirst, kStartBannerRiseEnd, kStartBannerHoldEnd, kStartBannerEnd);
}

CameraPose GameStartSwoop(const CameraPose& from, const CameraPose& goal)
{
    CameraPose next;
    next.TargetX = EaseTowards(from.TargetX, goal.TargetX, kStartSwoopRate, kStartSwoopMinStep);
    next.TargetY = EaseTowards(from.TargetY, goal.TargetY, kStartSwoopRate, kStartSwoopMinStep);
    next.TargetHeight = EaseTowards(from.TargetHeight, goal.TargetHeight, kStartSwoopRate, kStartSwoopMinStep);
    next.Distance = EaseTowards(from.Distance, goal.Distance, kStartSwoopRate, kStartSwoopMinStep);
    next.Yaw = EaseTowards(from.Yaw, goal.Yaw, kStartSwoopRate, kStartSwoopMinStep);
    next.Pitch = EaseTowards(from.Pitch, goal.Pitch, kStartSwoopRate, kStartSwoopMinStep);
    return next;
}

int DrawGameStartSequence(int /*x*/, int /*y*/, int alpha)
{
    // A case that returns leaves the clock as it is, and one that breaks adds the frame's time
    // below. A step change sets the clock to 0 and returns, so the next step sees 0 in its first
    // frame.
    switch (g_RunStep) {
    case 0:
        g_EventSequenceClock = 0;
        g_RunStep = 1;
        if (g_RunWithFade == 0) {
            g_RunStep = 2;
            StartBlack(255);
        }
        return 1;
    case 1: {
        // The cap makes the test for 255 reliable when a frame overshoots: at 230 ms the quotient
        // is 293, which becomes 255.
        const int a = static_cast<int>(std::min<int64_t>(g_EventSequenceClock * 255 / kStartFadeMs, 255));
        StartBlack(a);
        if (a == 255) {
            g_RunStep = 2;
            g_EventSequenceClock = 0;
            return 1;
        }
        break;
    }
    case 2:
        // Does not advance the step: the end of the map load does that in
        // ResumeSequencesAfterMapLoad.
        StartAskForLoad();
        return 1;
    case 3:
        StartBlack(255);
        // Compared with a small limit rather than 0, so that a progress value that merely comes
        // close to 0 also ends the wait.
        if (DrawNoticeBanner() < kStartBannerDoneProgress) {
            g_RunStep = 4;
            g_EventSequenceClock = 0;
        }
        return 1;
    case 4:
        StartPrepare();
        return 1;
    case 5:
        StartBlack(255);
        if (g_EventSequenceClock >= kStartBlackMs) {
            g_RunStep = 6;
            g_EventSequenceClock = 0;
            return 1;
        }
        break;
    case 6:
        if (StartOpening(alpha))
            return 1;
        break;
    default:
        break;
    }
    // While a message pauses the game the clock stands, and with it the fades and the end time.
    if (!IsMessagePauseSet())
        g_EventSequenceClock += g_FrameDeltaMs;
    return 1;
}

void ResumeSequencesAfterMapLoad()
{
    // A game's file carries the camera it was saved with: the start ends on
    // it. (The benchmark flies its key track instead.)
    const GameStateBlocks& b = g_GameStateBlocks;
    // When the first saved view value is not positive, g_SequenceCamera keeps the pose it had.
    if (g_CurrentSlot != kBenchmarkSlot && b.SavedCameraView[0] > 0.0f)
        g_SequenceCamera = CameraPose{b.SavedCameraTarget[0], b.SavedCameraTarget[1], b.SavedCameraTarget[2],
                                      b.SavedCameraView[0],   b.SavedCameraView[1],   b.SavedCameraView[2]};
    ResumeBenchmarkRunAfterLoad();
    // Set after the benchmark's own resumption, so for a game slot step 3 holds whatever that call
    // did to the shared step.
    if (g_CurrentSlot != kBenchmarkSlot)
        g_RunStep = 3;
}

void ResetGameStartSequence()
{
    g_WizardTimeReturn = 0;
    g_GameStartWizard = 0;
    g_StartKeepsMusic = 0;
}
