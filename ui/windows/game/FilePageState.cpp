#include "ui/windows/game/FilePageState.h"

int32_t g_NewGameSource = 0;
int32_t g_RegisterListShown = 0;
int32_t g_RegisterEditField = 0;
int32_t g_NewGameListSelectedRow = 0;
int32_t g_NewGameListFirstRow = 0;
int32_t g_RegisteredListSelectedRow = 0;
int32_t g_RegisteredListFirstRow = 0;
int32_t g_SaveListSelectedRow = 0;
int32_t g_SaveListFirstRow = 0;
int32_t g_RegisteredListSlotCount = kRegisteredListEntries;
int32_t g_SaveListSlotCount = kSavedListEntries;

int32_t ClampListFirstRow(int32_t first, int32_t count, int32_t visibleRows)
{
    if (first + visibleRows - 1 > count - 1)
        first = count - visibleRows;
    if (first < 0)
        first = 0;
    return first;
}
