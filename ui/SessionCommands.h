#pragma once
#include <cstdint>

// The pending game commands. The interface never saves, deletes or starts a
// game itself: its buttons raise the request flags below, and the running
// scene calls ProcessSessionCommands once a frame, which carries out each
// pending request whose window is still open. A request whose window is
// closed stays pending.

// Request flags, raised by the interface's command handler.
extern int32_t g_FilePageStartRequest;    // start playing from file page 36..39
extern int32_t g_SlotSaveRequest;         // save to the selected slot (page 40) or the constructed map (page 42)
extern int32_t g_SlotDeleteRequest;       // delete the selected slot's file (page 40 or 42)
extern int32_t g_DiagramWizardRequest;    // start the point-schedule wizard (window 13)
extern int32_t g_SystemSettingsSaveRequest; // save the system settings (window 50)

// Flags written here for other parts.
extern int32_t g_StartKindFlag;            // 1 when the start came from page 37 or 38
extern int32_t g_SlotPageRefresh;
extern int32_t g_SlotListRefresh;
extern int32_t g_SystemSettingsSaved;
extern int32_t g_BenchmarkRunRequest;      // -1 at load
// The map construction screen's three working values and its pending word,
// kept across a constructed-map save.
extern int32_t g_MapMakeWorkingValues[3];
extern int32_t g_MapMakePending;

// How dates are written: 0 year-month-day, 1 month-day-year, 2 day-month-year.
extern int32_t g_DateOrder;

// Carries out the pending requests whose windows are open; returns 1. A
// start from a file page stops game time (the clock's pause flag 2, which
// holds the economy's steps as well) until the game-start sequence has the
// loaded game ready: the clock does not run through the fade, the load and
// the loading banner, however long a slow machine takes over them.
int ProcessSessionCommands();

// g_DateOrder from g_LanguageIndex: 2 for languages 1..5, 1 for language 6,
// 0 for every other.
void SelectDateOrder();
