#pragma once
#include "ui/SessionCommands.h"
#include "render/GLib.h"
#include "ui/GameMessages.h"

// The interface's step in the running pass: layout, message, status and
// warning windows, benchmark runs, the game start, the frame's command.
void UpdateGameUI();

// 1 while the interface is in a game (0 on the title screen and during the
// benchmark).
extern int g_InGameUi;

// The benchmark run request g_BenchmarkRunRequest (ui/SessionCommands.h):
// -1 a run without a fade, 0 a run with a fade to black, 1 while the run
// window is open, 2 no run pending.
extern int g_GameStartRequest;
extern int g_RunWithFade;
extern int g_SkipNextUiCommand;
extern int g_SequenceSkip;
// While 1 queued messages are not shown.
extern int g_TitleHold;

// g_UiScreenWidth and g_UiScreenHeight (render/GLib.h): the client size of
// the device window, at least 1024 x 720, set by the interface step.

// List row counts, recomputed every frame.
extern int g_TrainListRows;
extern int g_StockListRows;
extern int g_LoanListRows;
extern int g_PropertyListRows;
extern int g_TypeListRows;
extern int g_FileListRows;
extern int g_WizardStopRows;

// Status (62) and warning (63) windows: minimum display timer and close
// request.
struct UiNoticeWindowState {
    int MinDisplayMs = 0;
    int CloseRequest = 0;
};
extern UiNoticeWindowState g_StatusWindowState;
extern UiNoticeWindowState g_WarningWindowState;

// What the message window (60) and the comment window (53) show: set by the
// interface step from the message queue, read by their window contents. The
// last shown message is saved with the game.
struct UiMessageDisplay {
    int Group = 0;
    int Id = 0;
    int Face = 0;
    int LastGroup = 0;
    int LastId = 0;
    // The comment window's text, its value and the first value of the text
    // last shown.
    char16_t CommentText[kGameTextMaxChars + 1] = {};
    int CommentValue = 0;
    int LastCommentKey = 0;
};
extern UiMessageDisplay g_MessageDisplay;

// The list row counts for a screen height (at least 720).
void ComputeListRows(int screenHeight, bool inGame);

// The start values of the step's state (run request -1: the first running
// frame starts a benchmark run).
void ResetGameUiState();
