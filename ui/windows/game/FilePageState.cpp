/*
 * Keeps list state of the file pages between frames, all starting at zero.
 */
#include "ui/windows/game/FilePageState.h"

int32_t g_NewGameListChoice = 0;
int32_t g_NewGameListFirstRow = 0;
int32_t g_NewGameListSelectedRow = 0;
int32_t g_RegisteredListFirstRow = 0;
int32_t g_RegisteredListSelectedRow = 0;
int32_t g_SaveListFirstRow = 0;
int32_t g_SaveListSelectedRow = 0;
