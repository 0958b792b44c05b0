/*
 * Carries out one interface step per call of UpdateGameUI. The step first reads input and lays out
 * the screen, then sets the menu pause, runs the notice timers and takes the front message from
 * the queue. What follows depends on the state left by that: a message that stops time leaves room
 * for little more than closing it, and otherwise either the title step or the in-game step handles
 * the frame's command. Windows open and close through ShowGameWindow, whose effects clear the
 * message pause and the notice timers this code waits on.
 */
#include "ui/GameUi.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/InputEnvironment.h"
#include "sim/Accounts.h"
#include "sim/NearbyPropertyList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/MinuteGridCursor.h"
#include "ui/TrainCamera.h"
#include "ui/UiCommands.h"
#include "ui/TextInputRequest.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "construction/BuildTool.h"
#include "ui/UiPart.h"
#include "world/CursorInfo.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstring>

int g_InGameUi = 0;
int g_GameStartRequest = 0;
int g_RunWithFade = 0;
int g_SkipNextUiCommand = 0;
int g_SequenceSkip = 0;
int g_TitleHold = 0;
// These start values equal what ComputeListRows gives at the minimum height of 720.
int g_TrainListRows = 6;
int g_StockListRows = 10;
int g_LoanListRows = 10;
int g_PropertyListRows = 9;
int g_TypeListRows = 14;
int g_FileListRows = 5;
int g_WizardStopRows = 10;
UiNoticeWindowState g_StatusWindowState;
UiNoticeWindowState g_WarningWindowState;
UiMessageDisplay g_MessageDisplay;

namespace {

constexpr int kGameUiMinWidth = 1024;
constexpr int kGameUiMinHeight = 720;
constexpr int kGameUiPropertyRefreshMs = 200;

int s_PropertyRefreshMs = 0;

bool GameUiOpen(int id) { return IsGameWindowOpen(id) != 0; }


// D(k) of the layout: the extra height above 720, scaled by k / 10 / 720.
int GameUiExtraRows(int extraHeight, int k) { return extraHeight * k / 10 / 720; }

// The status and warning windows close once their minimum display time has
// run out and someone asked for it.
void GameUiStepNoticeWindow(UiNoticeWindowState& state, int id)
{
    // Clamping at 0 lets the equality test below succeed: with 10 ms left, a 16 ms frame gives 0
    // and not -6, so a waiting close request is met in the same step.
    if (state.MinDisplayMs > 0)
        state.MinDisplayMs = std::max(0, state.MinDisplayMs - static_cast<int>(g_GameClock.RawFrameMs));
    if (state.MinDisplayMs == 0 && state.CloseRequest) {
        state.CloseRequest = 0;
        CloseGameWindowIfOpen(id);
    }
}

// Closes the status and warning windows whose close request is set; true
// when one was closed.
bool GameUiCloseRequestedNotices()
{
    // MinDisplayMs is not looked at here, so player input can close a notice early once its close
    // has been requested.
    bool closed = false;
    if (g_StatusWindowState.CloseRequest && GameUiOpen(kStatusWindow)) {
        ShowGameWindow(kStatusWindow, 0);
        closed = true;
    }
    if (g_WarningWindowState.CloseRequest && GameUiOpen(kWarningWindow)) {
        ShowGameWindow(kWarningWindow, 0);
        closed = true;
    }
    return closed;
}

void GameUiShowMessage(const GameMessageSlot& entry, const MessageTableEntry& table)
{
    GameWindowRecord& w = g_GameWindows[kMessageWindow];
    w.slideY = g_UiScreenHeight;
    g_MessageDisplay.Face = table.face;
    w.autoCloseMs = entry.displayMs;
    // A display time of 0 means the message stops time. The flag also keeps UpdateGameUI from its
    // title and in-game steps until closing the window clears it.
    if (entry.displayMs == 0)
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
    if (g_InGameUi && !GameUiOpen(kGameStartWindow) && !GameUiOpen(kRunWindow))
        QueueUiSound(kMessageWindow, 25);
    ShowGameWindow(kMessageWindow, 1);
    // The entry leaves the queue even when ShowGameWindow refused to open the window.
    PopGameMessage();
}

void GameUiStepMessages()
{
    if (GameUiOpen(kWarningWindow))
        return;
    // A copy, because the group and id are still read after GameUiShowMessage has popped the
    // queue.
    const GameMessageSlot entry = g_MessageQueue.entries[0];
    if (g_TitleHold == 0 && entry.active && entry.group >= 0 && entry.group < kMessageGroupCount && entry.id >= 0 &&
        entry.id < kMessagesPerGroup) {
        g_MessageDisplay.Group = entry.group;
        g_MessageDisplay.Id = entry.id;
        if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 0) {
            const MessageTableEntry& table = g_MessageTable[entry.group * kMessagesPerGroup + entry.id];
            bool shown = false;
            if (table.kind == kMessageUrgent) {
                GameUiShowMessage(entry, table);
                g_SequenceSkip = 1;
                shown = true;
            } else if (GameUiOpen(kMessageWindow)) {
                // An ordinary message does not overwrite the one on display. This step just closes
                // the window, which also sets Group and Id back to 0; the entry stays queued, and
                // a later step finds the window closed and shows it. An urgent message skips this
                // and replaces the contents at once.
                ShowGameWindow(kMessageWindow, 0);
            } else {
                GameUiShowMessage(entry, table);
                shown = true;
            }
            if (shown) {
                g_MessageDisplay.LastGroup = entry.group;
                g_MessageDisplay.LastId = entry.id;
            }
        }
    }
    UpdateMessageGuards();
}

// The free text of the comment window; false when the window was closed to
// show a new text in a later frame.
bool GameUiStepCommentText()
{
    GameTextSlot& slot = g_MessageQueue.textSlot;
    if (slot.busy) {
        const bool differs = slot.firstValue != g_MessageDisplay.LastCommentKey;
        if (GameUiOpen(kCommentWindow) && differs) {
            ShowGameWindow(kCommentWindow, 0);
            // The slot stays busy and LastCommentKey keeps the old key, so the next call still
            // sees a difference, now with the window closed, and slides it in with the new text. A
            // text with the same key is refreshed in place.
            return false;
        }
        if (!GameUiOpen(kCommentWindow) && differs)
            g_GameWindows[kCommentWindow].slideY = g_UiScreenHeight;
        g_MessageDisplay.LastCommentKey = slot.firstValue;
        std::memcpy(g_MessageDisplay.CommentText, slot.text, sizeof g_MessageDisplay.CommentText);
        g_MessageDisplay.CommentText[kGameTextMaxChars] = 0;
        g_MessageDisplay.CommentValue = slot.secondValue;
        ShowGameWindow(kCommentWindow, 1);
        slot.busy = 0;
    }
    // Tested after the slot is handled, so a comment opened just above closes again at once when
    // neither window that carries commentary is active.
    const bool keep = (GetOptionFlag(kOptionStockCommentary) && g_ActiveWindow == kStockExchangeWindow) ||
                      (GetOptionFlag(kOptionTypeCommentary) && g_ActiveWindow == kTrainPurchaseWindow);
    if (!keep)
        CloseGameWindowIfOpen(kCommentWindow);
    return true;
}

void GameUiStepTitle()
{
    if (g_BenchmarkRunRequest == 1) {
        if (!GameUiOpen(kRunWindow))
            g_BenchmarkRunRequest = 2;
    } else if (g_BenchmarkRunRequest <= 0) {
        if (g_pfnFadeOutMusic)
            g_pfnFadeOutMusic();
        // Request 0 asks for a fade and -1 for none; it must be read before it is overwritten with
        // 1 below.
        g_RunWithFade = g_BenchmarkRunRequest == 0 ? 1 : 0;
        ShowGameWindow(kRunWindow, 1);
        g_BenchmarkRunRequest = 1;
    }
    // Leaving here also puts off a pending game start, whose request stays 1 for the next step.
    if (g_SkipNextUiCommand) {
        g_SkipNextUiCommand = 0;
        return;
    }
    HandleUICommand();
    if (HasUiInput()) {
        GameUiCloseRequestedNotices();
        CloseGameWindowIfOpen(kMessageWindow);
    }
    if (g_GameStartRequest == 1) {
        ShowGameWindow(kGameStartWindow, 1);
        g_RunWithFade = 1;
        g_GameStartRequest = 0;
    }
}

void GameUiStepInGame()
{
    CloseGameWindowIfOpen(kTitleWindow);
    if (g_GameStartRequest == 1) {
        ShowGameWindow(kGameStartWindow, 1);
        g_RunWithFade = 1;
        g_GameStartRequest = 0;
    }
    if (!GameUiStepCommentText())
        return;

    // Event 18 opens window 54, 17 opens 56 and other nonzero values open 55. This repeats while
    // the event is pending; for a window already open, ShowGameWindow merely puts its stack entry
    // in order again.
    const int pendingEvent = g_MoneyTier.PendingEvent;
    if (pendingEvent != 0 && g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 0)
        ShowGameWindow(pendingEvent == 18 ? 54 : (pendingEvent == 17 ? 56 : 55), 1);

    if (!GameUiOpen(kConstructionStageWindow) && !GameUiOpen(kDiagramWindow) && !GameUiOpen(kPointSettingsWindow) &&
        !GameUiOpen(kStationSettingsWindow)) {
        UpdateCursorCellInfo();
        PickObjectAtCursor();
    }

    // The edit box gave up the focus: its text goes into the field and the
    // text-input window closes.
    FinishTextInputWhenFocusLost();

    s_PropertyRefreshMs += g_FrameDeltaMs;
    // At 16 ms a frame the list is refreshed on the 13th frame, at 208 ms; the excess of 8 ms is
    // dropped.
    if (s_PropertyRefreshMs > kGameUiPropertyRefreshMs) {
        s_PropertyRefreshMs = 0;
        UpdateNearbyPropertyList();
    }

    // Window pause: an open window may stop time (never restarted here);
    // during an event screen of the railway game the user's stop rules.
    if (!IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow)) {
        if (IsWindowPauseActive())
            g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    } else if (g_MapConstructionMode == 0) {
        // Unlike the branch above, this can also clear the flag, so time runs on behind an event
        // screen unless the user stopped it.
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = g_TimeSpeed.UserStop;
    }

    HandleUICommand();
    ExecuteBuildTool();
    // Commands 245 to 253 and 265 to 279 leave the drop-down list open. Other commands close it,
    // and so does a wheel turn that comes with no command.
    const int cmd = g_UiCommand;
    if ((cmd != 0 || g_WheelCode != 0) && !(cmd >= 245 && cmd <= 253) && !(cmd >= 265 && cmd <= 279))
        CloseGameWindowIfOpen(kDropDownWindow);
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 0) {
        if (HasUiInput()) {
            const bool noticeClosed = GameUiCloseRequestedNotices();
            if (GameUiOpen(kMessageWindow)) {
                ShowGameWindow(kMessageWindow, 0);
                return;
            }
            if (noticeClosed)
                return;
        }
    } else if (!GameUiOpen(kQuitConfirmationWindow) && HasUiInput()) {
        CloseGameWindowIfOpen(kMessageWindow);
    }
    UpdateTrainCamera();
}

} // namespace

void ComputeListRows(int screenHeight, bool inGame)
{
    // For a height of 1080, e is 360: the stock list gets 360 * 200 / 10 / 720 = 10 extra rows, 20
    // in all, and the type list 11 (11.9 cut down), 25 in all.
    const int e = std::max(0, screenHeight - kGameUiMinHeight);
    // The inner max keeps the upper bound from falling below 6 when there are few trains;
    // std::clamp is undefined if its bounds cross.
    g_TrainListRows = std::clamp(GameUiExtraRows(e, 180) + 6, 6, std::max(6, std::min<int>(g_TrainListLength, 15)));
    g_StockListRows = std::clamp(GameUiExtraRows(e, 200) + 10, 10, 30);
    g_LoanListRows = std::clamp(GameUiExtraRows(e, 200) + 10, 10, 30);
    g_PropertyListRows = std::clamp(GameUiExtraRows(e, 180) + 9, 9, 30);
    g_TypeListRows = std::clamp(GameUiExtraRows(e, 238) + 14, 14, 30);
    g_FileListRows = std::clamp(GameUiExtraRows(e, inGame ? 100 : 60) + 5, 5, 10);
    // Taken off after the clamp, so a title screen 720 high shows 4 rows.
    if (!inGame && GetOptionFlag(kOptionWideMargin))
        g_FileListRows -= 1;
    g_WizardStopRows = std::min(GameUiExtraRows(e, 100) + 10, 20);
}

void UpdateGameUI()
{
    FillUiInputFrame();
    // The time marker of the timetable grids remembers the clock before
    // this frame's advance.
    UpdatePrevClockMark();

    int width = 0;
    int height = 0;
    if (IInputEnvironment* env = GetInputEnvironment()) {
        const InputRect rect = env->GetClientRect();
        width = rect.Right - rect.Left;
        height = rect.Bottom - rect.Top;
    }
    // Without an input environment both sizes are 0 and the minimum applies.
    g_UiScreenWidth = std::max(width, kGameUiMinWidth);
    g_UiScreenHeight = std::max(height, kGameUiMinHeight);
    g_GameWindows[kMenuBarWindow].width = g_UiScreenWidth;
    g_GameWindows[kMenuBarWindow].height = g_UiScreenHeight;
    // The menu bar, and the whole interface with it, slides in from above
    // by a whole screen.
    g_WindowDefaults[kMenuBarWindow].slideY = -g_UiScreenHeight;
    UiPart& mapView = g_UiParts[1];
    mapView.HitLeft = 0;
    mapView.HitTop = 0;
    mapView.HitRight = g_UiScreenWidth;
    mapView.HitBottom = g_UiScreenHeight;
    mapView.HitEnabled = 1;
    ComputeListRows(g_UiScreenHeight, g_InGameUi != 0);

    // The layout above stays current on a blank frame, while timers, messages and commands wait.
    if (g_BlankFrameRequest)
        return;

    // On the title screen an open file window leaves the flag as it was.
    if (!GameUiOpen(kFileMenuWindow) && !IsAnyGameWindowOpen(kFileNewMapPage, kFileRegisterPage) &&
        !GameUiOpen(kRankingEntryWindow) && !GameUiOpen(kWarningWindow))
        g_TimeSpeed.PauseFlags[kPauseFlagMenus] = 0;
    else if (g_InGameUi == 1)
        g_TimeSpeed.PauseFlags[kPauseFlagMenus] = 1;

    // Run before the messages: a warning that closes here no longer holds back the queue in this
    // step.
    GameUiStepNoticeWindow(g_StatusWindowState, kStatusWindow);
    GameUiStepNoticeWindow(g_WarningWindowState, kWarningWindow);

    GameUiStepMessages();

    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 1 && !GameUiOpen(kQuitConfirmationWindow)) {
        HandleUICommand();
        if (g_UiCommand == 1) {
            GameUiCloseRequestedNotices();
            CloseGameWindowIfOpen(kMessageWindow);
            // Drops the input that closed the message, so that it does not act on something else
            // as well.
            ResetUiInput();
        }
        return;
    }

    // A pending benchmark run takes the title step even in a game, because that step opens the run
    // window.
    if (g_InGameUi == 0 || g_BenchmarkRunRequest <= 0)
        GameUiStepTitle();
    else
        GameUiStepInGame();
}

void ResetGameUiState()
{
    g_InGameUi = 0;
    g_BenchmarkRunRequest = -1;
    g_GameStartRequest = 0;
    g_RunWithFade = 0;
    g_SkipNextUiCommand = 0;
    g_SequenceSkip = 0;
    g_TitleHold = 0;
    g_StatusWindowState = {};
    g_WarningWindowState = {};
    g_MessageDisplay = UiMessageDisplay{};
    s_PropertyRefreshMs = 0;
}
