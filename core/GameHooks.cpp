#include "core/GameHooks.h"

GameHooks g_GameHooks;

bool WindowOpenViaHook(int id)
{
    return g_GameHooks.IsGameWindowOpen && g_GameHooks.IsGameWindowOpen(id) != 0;
}

void ShowWindowViaHook(int id, int state)
{
    if (g_GameHooks.ShowGameWindow)
        g_GameHooks.ShowGameWindow(id, state);
}
