/*
 * Defines the hook table, whose entries start null, and its null-safe window query.
 */
#include "core/GameHooks.h"

GameHooks g_GameHooks;

bool WindowOpenViaHook(int id)
{
    return g_GameHooks.IsGameWindowOpen && g_GameHooks.IsGameWindowOpen(id) != 0;
}
