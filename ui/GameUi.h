#pragma once

// The interface's step in the running pass: layout, message, status and
// warning windows, benchmark runs, the game start, the frame's command.
void UpdateGameUI();

// 1 while the interface is in a game (0 on the title screen and during the
// benchmark).
extern int g_InGameUi;

// The benchmark run request: -1 a run without a fade, 0 a run with a fade to
// black, 1 while the run window is open, 2 no run pending.
extern int g_RunRequest;
extern int g_GameStartRequest;
extern int g_SequenceFade;
extern int g_SkipUiCommandsOnce;
extern int g_SequenceSkipRequest;
// While 1 queued messages are not shown.
extern int g_TitleHold;

// Client size of the device window, at least 1024 x 720.
extern int g_UiScreenWidth;
extern int g_UiScreenHeight;

// List row counts, recomputed every frame.
extern int g_TrainListRows;
extern int g_StockListRows;
extern int g_LoanListRows;
extern int g_PropertyListRows;
extern int g_TypeListRows;
extern int g_FileListRows;
extern int g_WizardStopRows;
// Cap of the train list rows (40, or 60 with the long-list option).
extern int g_TrainListLength;

// Status (62) and warning (63) windows: minimum display timer and close
// request.
struct UiNoticeWindowState {
    int MinDisplayMs = 0;
    int CloseRequest = 0;
};
extern UiNoticeWindowState g_StatusWindowState;
extern UiNoticeWindowState g_WarningWindowState;

// The client size of the device window; the application installs it (null:
// the minimum size).
using UiClientSizeQuery = void (*)(int* width, int* height);
void SetUiClientSizeQuery(UiClientSizeQuery fn);

// The row counts for a screen height.
void ComputeListRows(int screenHeight, bool inGame);
